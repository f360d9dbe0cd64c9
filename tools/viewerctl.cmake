add_executable(viewerctl ${CMAKE_CURRENT_LIST_DIR}/viewerctl.cpp)
# The real frame around the viewer: the shell linked whole, so that its frame is registered.
target_link_libraries(viewerctl PRIVATE orvane_viewer orvane_platform Qt6::Widgets
                      Qt6::PrintSupport)
orvane_link_whole(viewerctl orvane_shell)
set_target_properties(viewerctl PROPERTIES AUTOMOC ON)
