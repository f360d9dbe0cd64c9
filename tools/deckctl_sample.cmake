# deckctl sample: the sampling step of a build for every spillway deck beside a control file.
target_sources(deckctl PRIVATE ${CMAKE_CURRENT_LIST_DIR}/deckctl_sample.cpp)
target_link_libraries(deckctl PRIVATE orvane_uncertainty orvane_run orvane_core)
