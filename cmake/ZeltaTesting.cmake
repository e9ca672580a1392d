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

# A test whose fixture opens host sessions links the host's text and rasterize services where
# they are built (Linux) and gets ZELTA_HOST_TEXT / ZELTA_HOST_RENDER, so that its fixture
# installs them and text, meshes and chart items reach the movie.
function(zelta_link_library_services target)
  if(TARGET zelta_host_text)
    target_link_libraries(${target} PRIVATE zelta_host_text)
    target_compile_definitions(${target} PRIVATE ZELTA_HOST_TEXT=1)
  endif()
  if(TARGET zelta_host_render)
    target_link_libraries(${target} PRIVATE zelta_host_render)
    target_compile_definitions(${target} PRIVATE ZELTA_HOST_RENDER=1)
  endif()
endfunction()
