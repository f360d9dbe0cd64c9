# deckctl nav, material and distribution: the auxiliary-spillway screens and
# the distribution editor without a window.
target_sources(deckctl PRIVATE ${CMAKE_CURRENT_LIST_DIR}/deckctl_aux.cpp)
target_link_libraries(deckctl PRIVATE orvane_inputspillway orvane_uncertainty)
