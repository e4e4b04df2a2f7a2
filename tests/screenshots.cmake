# Screenshots of scripted play by names (tests/scene/scripts/*.txt), each at a phone portrait,
# a large portrait and a landscape window, into build/<preset>/screenshots/. A script that
# names something that is not there fails the entry (the program exits 2).
set(pathgrid_screenshot_sizes 540x960 1080x1920 960x540)
function(pathgrid_screenshot name)
  foreach(size ${pathgrid_screenshot_sizes})
    set(out ${PROJECT_BINARY_DIR}/screenshots/${name}-${size})
    add_test(NAME screenshot.${name}.${size}
      COMMAND sh -c "rm -rf '${out}.data' && mkdir -p '${PROJECT_BINARY_DIR}/screenshots' && \
'$<TARGET_FILE:pathgrid>' --data-dir '${out}.data' --window ${size} \
--input-script '${PROJECT_SOURCE_DIR}/tests/scene/scripts/${name}.txt' --screenshot '${out}.png' && test -s '${out}.png'")
    set_tests_properties(screenshot.${name}.${size} PROPERTIES
      ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_RENDER_DRIVER=software;SDL_AUDIODRIVER=dummy")
  endforeach()
endfunction()

pathgrid_screenshot(level-complete)
pathgrid_screenshot(settings-colour-labels)
pathgrid_screenshot(colour-labels-board)
