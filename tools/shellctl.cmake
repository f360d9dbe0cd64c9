add_executable(shellctl ${CMAKE_CURRENT_LIST_DIR}/shellctl.cpp)
target_link_libraries(shellctl PRIVATE orvane_core)
