# cmake -DACTION=start|stop -DWINESERVER=... [-DWINEBOOT=...] -DPREFIX=... -P ZeltaWineServer.cmake
# Starts a persistent wineserver for the prefix (creating the prefix on first use) or stops it.
# The environment (WINEPREFIX, WINEDEBUG, ...) comes from the CTest fixture. Every child's
# output goes to /dev/null: a wineserver holding CTest's pipe would stall the test run.
function(run_quietly)
  execute_process(COMMAND ${ARGN}
    INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null
    RESULT_VARIABLE result)
  set(result ${result} PARENT_SCOPE)
endfunction()

if(ACTION STREQUAL "start")
  if(NOT EXISTS ${PREFIX}/system.reg)
    # First use of this build folder: create the prefix with a server of its own, and wait
    # until that server has written the registry and gone.
    file(MAKE_DIRECTORY ${PREFIX})
    run_quietly(${WINEBOOT} -i)
    run_quietly(${WINESERVER} -w)
    if(NOT EXISTS ${PREFIX}/system.reg)
      message(FATAL_ERROR "wineboot -i could not create the Wine prefix ${PREFIX}")
    endif()
  endif()
  # The server forks into the background and stays until the cleanup fixture stops it.
  # Exit code 2 means a server for this prefix is already running, which serves as well.
  run_quietly(${WINESERVER} -p)
  if(NOT (result EQUAL 0 OR result EQUAL 2))
    message(FATAL_ERROR "wineserver -p failed (${result})")
  endif()
  # Start Wine's session processes (services, device drivers) now, with quiet output:
  # started by the first test instead, they would keep its output pipe open for as long
  # as the server runs.
  run_quietly(${WINEBOOT})
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "wineboot failed to start the Wine session (${result})")
  endif()
elseif(ACTION STREQUAL "stop")
  run_quietly(${WINESERVER} -k)
  # -k only signals; wait until the server is gone so that the registry is saved.
  run_quietly(${WINESERVER} -w)
else()
  message(FATAL_ERROR "ACTION must be start or stop")
endif()
