# Screenshots of the home-decoration screen in the real program, driven by names from a save
# of tests/home/program/ (a fresh room, a half-built room, the room-complete popup), at a
# phone portrait and a landscape window, into build/<preset>/screenshots/.
foreach(name fresh half complete)
  foreach(size 540x960 960x540)
    set(out ${PROJECT_BINARY_DIR}/screenshots/home-program-${name}-${size})
    set(in ${PROJECT_SOURCE_DIR}/tests/home/program/${name})
    add_test(NAME screenshot.home-${name}.${size}
      COMMAND sh -c "rm -rf '${out}.data' && mkdir -p '${out}.data' && cp '${in}.json' '${out}.data/save.json' && \
'$<TARGET_FILE:pathgrid>' --data-dir '${out}.data' --window ${size} --input-script '${in}.txt' \
--screenshot '${out}.png' && test -s '${out}.png'")
    set_tests_properties(screenshot.home-${name}.${size} PROPERTIES
      ENVIRONMENT "${pathgrid_test_environment}")
  endforeach()
endforeach()
