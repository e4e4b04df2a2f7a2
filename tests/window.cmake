# A helper of the window tests: closes a window as its close button does (Xvfb has no window
# manager to ask the program).
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
add_executable(pathgrid-close-window ${CMAKE_CURRENT_SOURCE_DIR}/close-window.cpp)
target_link_libraries(pathgrid-close-window PRIVATE PkgConfig::X11)
set_target_properties(pathgrid-close-window PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
add_dependencies(test_scene pathgrid-close-window)
