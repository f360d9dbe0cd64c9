add_executable(summaryctl ${CMAKE_CURRENT_LIST_DIR}/summaryctl.cpp)
# The real frame around the windows: the shell linked whole, so that its frame is registered.
target_link_libraries(summaryctl PRIVATE orvane_summary_ui orvane_result_window orvane_plot orvane_viewer orvane_platform
                      Qt6::Widgets Qt6::PrintSupport)
orvane_link_whole(summaryctl orvane_shell)
set_target_properties(summaryctl PROPERTIES AUTOMOC ON)
