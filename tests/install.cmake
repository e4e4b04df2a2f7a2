# The installed game's test (tests/app/InstalledGameTest.cpp) installs this build with the
# CMake that configured it.
target_compile_definitions(test_app PRIVATE PATHGRID_CMAKE_COMMAND="${CMAKE_COMMAND}")
