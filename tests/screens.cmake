# Screenshots of the menus and the board from scripted play by name, at three window sizes:
# build/<preset>/screenshots/<screen>-<size>.png. Each run fails when a name in its script
# is missing.
set(shots_dir ${CMAKE_CURRENT_SOURCE_DIR}/screens/shots)
set(half_finished ${shots_dir}/half-finished-save.json)
foreach(size 540x960 1080x1920 960x540)
  foreach(shot main bundles bundles-second level-list board)
    set(save "")
    if(shot STREQUAL "level-list" OR shot STREQUAL "board")
      set(save ${half_finished})
    endif()
    add_test(NAME screenshot.${shot}.${size}
             COMMAND sh ${shots_dir}/shoot.sh $<TARGET_FILE:pathgrid> ${shots_dir}/${shot}.txt ${size}
                     ${PROJECT_BINARY_DIR}/screenshots/${shot}-${size}.png ${save})
    set_tests_properties(screenshot.${shot}.${size} PROPERTIES ENVIRONMENT "${pathgrid_test_environment}")
  endforeach()
endforeach()
