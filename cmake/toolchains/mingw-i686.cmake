# 32-bit Windows cross build with Debian's mingw-w64 i686 toolchain; programs run under Wine.
#
# The posix thread-model variant of the compilers is used: GoogleTest's Windows port needs
# std::mutex and std::condition_variable, which GCC 12 offers only in that variant. Its
# threading layer (winpthread) is linked statically like everything else (-static), so the
# plug-in and the test programs still import only system DLLs such as KERNEL32 and msvcrt.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(ZELTA_MINGW_TRIPLET i686-w64-mingw32)
set(CMAKE_C_COMPILER ${ZELTA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZELTA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ZELTA_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${ZELTA_MINGW_TRIPLET}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${ZELTA_MINGW_TRIPLET}-ranlib CACHE FILEPATH "")

# Libraries and headers come only from the mingw sysroot (libz-mingw-w64-dev lives there);
# build tools still come from the machine.
set(CMAKE_FIND_ROOT_PATH /usr/${ZELTA_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs run under Wine; without it the module still builds, but no test can run.
find_program(ZELTA_WINE_PROGRAM NAMES wine)
if(ZELTA_WINE_PROGRAM)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZELTA_WINE_PROGRAM})
endif()
