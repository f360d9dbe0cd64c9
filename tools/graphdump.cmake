# graphdump: draws a graph headless and prints what it drew (run with QT_QPA_PLATFORM=offscreen).
find_package(Qt6 REQUIRED COMPONENTS Widgets PrintSupport)
add_executable(graphdump ${CMAKE_CURRENT_LIST_DIR}/graphdump.cpp)
target_link_libraries(graphdump PRIVATE orvane_inputgraphs_ui orvane_result_window orvane_plot orvane_inputspillway
                      orvane_inputdam orvane_erosion_window orvane_platform Qt6::Widgets Qt6::PrintSupport)
