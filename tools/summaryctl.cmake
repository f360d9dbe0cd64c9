add_executable(summaryctl ${CMAKE_CURRENT_LIST_DIR}/summaryctl.cpp)
target_link_libraries(summaryctl PRIVATE orvane_summary)
