# Screenshots of scripted play by names (tests/scene/scripts/*.txt), each at a phone portrait,
# a large portrait and a landscape window, into build/<preset>/screenshots/. A script that
# names something that is not there fails the entry (the program exits 2).
set(pathgrid_screenshot_sizes 540x960 1080x1920 960x540)
# pathgrid_screenshot(NAME [SAVE file] [ARGS program options...] [ENVIRONMENT VAR=value...]):
# SAVE starts the run from that save file; ENVIRONMENT goes over the tests' own.
function(pathgrid_screenshot name)
  cmake_parse_arguments(PARSE_ARGV 1 shot "" "SAVE" "ARGS;ENVIRONMENT")
  list(JOIN shot_ARGS " " extra)
  set(env ${pathgrid_test_environment} ${shot_ENVIRONMENT})
  foreach(size ${pathgrid_screenshot_sizes})
    set(out ${PROJECT_BINARY_DIR}/screenshots/${name}-${size})
    set(seed "")
    if(shot_SAVE)
      set(seed "cp '${shot_SAVE}' '${out}.data/save.json' && ")
    endif()
    add_test(NAME screenshot.${name}.${size}
      COMMAND sh -c "rm -rf '${out}.data' && mkdir -p '${PROJECT_BINARY_DIR}/screenshots' '${out}.data' && ${seed}\
'$<TARGET_FILE:pathgrid>' --data-dir '${out}.data' --window ${size} ${extra} \
--input-script '${PROJECT_SOURCE_DIR}/tests/scene/scripts/${name}.txt' --screenshot '${out}.png' && test -s '${out}.png'")
    set_tests_properties(screenshot.${name}.${size} PROPERTIES
      ENVIRONMENT "${env}")
  endforeach()
endfunction()

pathgrid_screenshot(level-complete)
pathgrid_screenshot(settings-colour-labels)
pathgrid_screenshot(colour-labels-board)
# The services' own screens: the banner, both full-screen adverts and the consent notice.
set(advert_save ${PROJECT_SOURCE_DIR}/tests/scene/scripts/advert-save.json)
pathgrid_screenshot(advert-banner ARGS --ads-fill 1)
pathgrid_screenshot(advert-interstitial SAVE ${advert_save} ARGS --ads-fill 1)
pathgrid_screenshot(advert-rewarded SAVE ${advert_save} ARGS --ads-fill 1)
pathgrid_screenshot(consent-notice ENVIRONMENT PATHGRID_CONSENT=)
