# zelta_add_test(NAME <name> SOURCES <files...> LIBRARIES <targets...> [LABELS <labels...>])
# One CTest test per executable, so that the same registration serves native runs and
# runs under the cross-compiling emulator (Wine).
function(zelta_add_test)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBRARIES;LABELS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  zelta_target_defaults(${ARG_NAME})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gtest_main)
  add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
  set_tests_properties(${ARG_NAME} PROPERTIES
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
    ENVIRONMENT "ZELTA_SOURCE_DIR=${CMAKE_SOURCE_DIR};ZELTA_BINARY_DIR=${CMAKE_BINARY_DIR}")
  if(ARG_LABELS)
    set_tests_properties(${ARG_NAME} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
  if(COMMAND zelta_cross_test_properties)
    zelta_cross_test_properties(${ARG_NAME})
  endif()
endfunction()
