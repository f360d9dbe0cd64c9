# deckctl nav: the walk through the auxiliary-spillway screens.
target_sources(deckctl PRIVATE ${CMAKE_CURRENT_LIST_DIR}/deckctl_aux.cpp)
target_link_libraries(deckctl PRIVATE orvane_inputspillway)
