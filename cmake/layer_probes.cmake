# The layers hold: a probe file that includes one header is compiled with one layer's include
# set. Each upward include must fail for want of the header; each allowed one must build.
#   <name> <layer target> <header> <PASS|FAIL>
set(TESSERA_LAYER_PROBES
  RuleSeesNoMenu       tessera_rules       menus/menu_state.h        FAIL
  RuleSeesNoWorld      tessera_rules       shell/world.h             FAIL
  StagesSeeNoBody      tessera_stages      characters/chara.h        FAIL
  BodySeesNoCombat     tessera_characters  combat/enemy_setup.h      FAIL
  ReaderSeesNoCombat   tessera_datafiles   combat/stage_events.h     FAIL
  CoreSeesNoRule       tessera_core        characters/chara.h        FAIL
  PlatformSeesNoWorld  tessera_platform    shell/world.h             FAIL
  PlatformSeesNoCore   tessera_platform    core/shared_state.h       FAIL
  FaceSeesNoRule       tessera_sdl         stages/stage_state.h      FAIL
  ReplaySeesNoWorld    tessera_replay      shell/world.h             FAIL
  MenuSeesNoShell      tessera_menus       shell/game.h              FAIL
  MenuSeesNoView       tessera_menus       view/play_view.h          FAIL
  RuleSeesNoView       tessera_rules       view/frame_record.h       FAIL
  ViewSeesNoShell      tessera_view        shell/game.h              FAIL
  RuleSeesItsParts     tessera_rules       combat/stage_events.h     PASS
  RuleSeesCore         tessera_rules       core/shared_state.h       PASS
  MenuSeesRules        tessera_menus       characters/actor_state.h  PASS
  ViewSeesTheWorld     tessera_view        shell/world.h             PASS
  ViewSeesMenus        tessera_view        menus/menu_state.h        PASS
  ShellSeesTheView     tessera_shell       view/play_view.h          PASS
  ShellSeesTheWorld    tessera_shell       shell/world.h             PASS
  ShellSeesNoChecker   tessera_shell       check/data_check.h        FAIL
  CheckerSeesNoRunner  tessera_check       sim/dump_file.h           FAIL
  CheckerSeesNoSession tessera_check       session/input_script.h    FAIL
  SessionSeesNoRunner  tessera_session     sim/dump_file.h           FAIL
  SessionSeesNoChecker tessera_session     check/data_check.h        FAIL
  SessionSeesTheShell  tessera_session     shell/game.h              PASS
  ShellSeesNoSession   tessera_shell       session/session.h         FAIL
  CheckerSeesTheWorld  tessera_check       shell/world.h             PASS)
while(TESSERA_LAYER_PROBES)
  list(POP_FRONT TESSERA_LAYER_PROBES name layer header expect)
  set(probe layer_probe_${name})
  add_library(${probe} OBJECT EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/cmake/layer_probe.cpp)
  target_compile_definitions(${probe} PRIVATE TESSERA_PROBE_HEADER="${header}")
  target_link_libraries(${probe} PRIVATE ${layer})
  add_test(NAME layers.${name} COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${probe})
  set_tests_properties(layers.${name} PROPERTIES RESOURCE_LOCK build_tree)
  if(expect STREQUAL "FAIL")
    # it must fail on the header itself, not for another reason (GCC's words, then Clang's)
    set_tests_properties(layers.${name} PROPERTIES
      PASS_REGULAR_EXPRESSION "${header}: No such file;'${header}' file not found")
  endif()
endwhile()
