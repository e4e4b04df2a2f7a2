# Checks of the tree itself: includes point down the layers, and every file keeps the layout.
add_test(NAME tree.layers COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-layers.sh)
add_test(NAME tree.format COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-format.sh)
