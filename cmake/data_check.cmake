# The data checker (`tessera-sim --check`, src/check) runs the game's start-up on the recording
# platform to learn which files it loads, and the shipped data must check clean in every test run.
target_link_libraries(tessera-sim PRIVATE tessera_check)
if(TESSERA_PROGRAM_TESTS)
  add_test(NAME ShippedDataChecksClean COMMAND tessera-sim --check --data ${CMAKE_SOURCE_DIR}/data)
  set_tests_properties(ShippedDataChecksClean PROPERTIES PASS_REGULAR_EXPRESSION "^0 errors, 0 warnings in [0-9]+ files\n$")
endif()
