# Running the Windows test programs under Wine (CMAKE_CROSSCOMPILING_EMULATOR, set by the
# toolchain file, puts `wine` in front of every add_test command).
#
# All tests share one Wine prefix inside the build folder and one wineserver, started by a
# setup fixture and stopped by a cleanup fixture. Without that, the first program of each
# test starts a wineserver that inherits CTest's output pipe and lingers after the program
# ends, and CTest waits seconds for the pipe to close. The server's output therefore goes
# to /dev/null.
set(ZELTA_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(ZELTA_WINE_ENVIRONMENT
  "WINEPREFIX=${ZELTA_WINE_PREFIX}"
  "WINEDEBUG=-all"
  "WINEARCH=win32"
  # Neither the .NET nor the HTML engine is needed by console programs; without these
  # overrides wineboot offers to download them.
  "WINEDLLOVERRIDES=mscoree,mshtml=")

find_program(ZELTA_WINESERVER_PROGRAM NAMES wineserver REQUIRED)
find_program(ZELTA_WINEBOOT_PROGRAM NAMES wineboot REQUIRED)

set(ZELTA_WINE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ZeltaWineServer.cmake)

add_test(NAME wine_server_start
  COMMAND ${CMAKE_COMMAND}
    -DACTION=start
    -DWINESERVER=${ZELTA_WINESERVER_PROGRAM}
    -DWINEBOOT=${ZELTA_WINEBOOT_PROGRAM}
    -DPREFIX=${ZELTA_WINE_PREFIX}
    -P ${ZELTA_WINE_SCRIPT})
add_test(NAME wine_server_stop
  COMMAND ${CMAKE_COMMAND}
    -DACTION=stop
    -DWINESERVER=${ZELTA_WINESERVER_PROGRAM}
    -DPREFIX=${ZELTA_WINE_PREFIX}
    -P ${ZELTA_WINE_SCRIPT})
set_tests_properties(wine_server_start PROPERTIES
  FIXTURES_SETUP wine
  ENVIRONMENT "${ZELTA_WINE_ENVIRONMENT}"
  LABELS wine)
set_tests_properties(wine_server_stop PROPERTIES
  FIXTURES_CLEANUP wine
  ENVIRONMENT "${ZELTA_WINE_ENVIRONMENT}"
  LABELS wine)

# zelta_cross_test_properties(<test>...): makes tests run inside the shared Wine session.
function(zelta_cross_test_properties)
  foreach(test IN LISTS ARGN)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${ZELTA_WINE_ENVIRONMENT})
    set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED wine)
  endforeach()
endfunction()
