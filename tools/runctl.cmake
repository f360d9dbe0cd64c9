# runctl: the run manager from the shell.
add_executable(runctl runctl.cpp)
target_link_libraries(runctl PRIVATE orvane_run)
