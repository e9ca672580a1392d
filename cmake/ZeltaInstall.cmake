# What `cmake --install` puts where: the programs in bin/, and the plug-in where the installed
# zelta-export looks for it. On Linux that is lib/zelta-writer/ (a module loaded by path, not
# a library for the linker); on Windows the plug-in stays next to the programs, as there.
include(GNUInstallDirs)

if(WIN32)
  set(ZELTA_INSTALL_PLUGIN_DIR ${CMAKE_INSTALL_BINDIR})
else()
  set(ZELTA_INSTALL_PLUGIN_DIR ${CMAKE_INSTALL_LIBDIR}/zelta-writer)
endif()
# The plug-in's folder as seen from the programs' folder, compiled into zelta-export: the
# installed tree can then move as a whole.
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_BINDIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
           OUTPUT_VARIABLE zelta_programs_folder)
cmake_path(ABSOLUTE_PATH ZELTA_INSTALL_PLUGIN_DIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
           OUTPUT_VARIABLE zelta_plugin_folder)
cmake_path(RELATIVE_PATH zelta_plugin_folder BASE_DIRECTORY ${zelta_programs_folder}
           OUTPUT_VARIABLE ZELTA_PLUGIN_FOLDER_FROM_PROGRAMS)
if(ZELTA_PLUGIN_FOLDER_FROM_PROGRAMS STREQUAL "")
  set(ZELTA_PLUGIN_FOLDER_FROM_PROGRAMS ".")
endif()

# zelta_install_rules(): called once every target exists.
function(zelta_install_rules)
  set(programs zelta-export zmv-dump)
  if(TARGET zmv-preview)
    list(APPEND programs zmv-preview)
  endif()
  if(TARGET zelta-render)
    list(APPEND programs zelta-render)
  endif()
  # zelta-export runs the importer from its own folder.
  if(TARGET zelta-import)
    list(APPEND programs zelta-import)
  endif()
  install(TARGETS ${programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(TARGET zelta_plugin)
    install(TARGETS zelta_plugin LIBRARY DESTINATION ${ZELTA_INSTALL_PLUGIN_DIR})
  endif()
endfunction()
