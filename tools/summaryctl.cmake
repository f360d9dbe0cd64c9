add_executable(summaryctl ${CMAKE_CURRENT_LIST_DIR}/summaryctl.cpp)
target_link_libraries(summaryctl PRIVATE orvane_summary_ui orvane_result_window orvane_plot orvane_viewer orvane_shell orvane_platform
                      Qt6::Widgets Qt6::PrintSupport)
set_target_properties(summaryctl PROPERTIES AUTOMOC ON)
