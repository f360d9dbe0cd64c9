add_executable(viewerctl ${CMAKE_CURRENT_LIST_DIR}/viewerctl.cpp)
target_link_libraries(viewerctl PRIVATE orvane_viewer orvane_shell orvane_platform Qt6::Widgets
                      Qt6::PrintSupport)
set_target_properties(viewerctl PROPERTIES AUTOMOC ON)
