# deckctl hydro: the hydrograph screen's conversions, imports and exports.
target_sources(deckctl PRIVATE ${CMAKE_CURRENT_LIST_DIR}/deckctl_hydro.cpp)
target_link_libraries(deckctl PRIVATE orvane_inputspillway)
