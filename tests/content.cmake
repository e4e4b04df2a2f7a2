# Every shipped level passes the level tool's check: it parses, its stored paths are a full
# cover, and it has exactly one solution, the stored one. One entry per pack so that CTest can
# spread them over the cores; ids across packs are checked by test_tools (Content.*).
file(GLOB pathgrid_pack_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/levels/*)
foreach(dir ${pathgrid_pack_dirs})
  if(IS_DIRECTORY ${dir})
    get_filename_component(pack ${dir} NAME)
    add_test(NAME content.check.${pack} COMMAND pathgrid-levels check ${dir})
  endif()
endforeach()
