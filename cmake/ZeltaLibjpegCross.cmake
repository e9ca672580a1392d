# libjpeg for the Windows build: Debian has no mingw-w64 package of it, so the upstream
# tarball of Debian's libjpeg-turbo source package (the release behind the native
# libjpeg62-turbo) is built here as a static library.
#
# SIMD is off (no nasm needed); the C code paths of the default integer DCT produce the
# same bytes as the SIMD ones, so movies match the native build. The API is libjpeg 6.2,
# as natively (no WITH_JPEG7/8).
include(ExternalProject)

set(ZELTA_SOURCE_CACHE ${CMAKE_SOURCE_DIR}/.cache/sources CACHE PATH
  "Folder with downloaded source packages (filled by scripts/fetch-sources)")
set(ZELTA_LIBJPEG_TARBALL ${ZELTA_SOURCE_CACHE}/libjpeg-turbo_2.1.5.orig.tar.gz)
set(ZELTA_LIBJPEG_SHA256 254f3642b04e309fee775123133c6464181addc150499561020312ec61c1bf7c)

if(NOT EXISTS ${ZELTA_LIBJPEG_TARBALL})
  message(STATUS "Fetching the libjpeg-turbo source package")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ZELTA_SOURCE_CACHE=${ZELTA_SOURCE_CACHE}
      ${CMAKE_SOURCE_DIR}/scripts/fetch-sources
    COMMAND_ECHO NONE
    RESULT_VARIABLE fetch_result)
  if(NOT fetch_result EQUAL 0 OR NOT EXISTS ${ZELTA_LIBJPEG_TARBALL})
    message(FATAL_ERROR "Could not fetch ${ZELTA_LIBJPEG_TARBALL}: run scripts/fetch-sources")
  endif()
endif()

file(REAL_PATH ${CMAKE_TOOLCHAIN_FILE} zelta_toolchain_file BASE_DIRECTORY ${CMAKE_SOURCE_DIR})
set(ZELTA_LIBJPEG_ROOT ${CMAKE_BINARY_DIR}/_deps/libjpeg-turbo)
set(ZELTA_LIBJPEG_INSTALL ${ZELTA_LIBJPEG_ROOT}/install)
set(ZELTA_LIBJPEG_LIBRARY ${ZELTA_LIBJPEG_INSTALL}/lib/libjpeg.a)

ExternalProject_Add(libjpeg_turbo_cross
  URL ${ZELTA_LIBJPEG_TARBALL}
  URL_HASH SHA256=${ZELTA_LIBJPEG_SHA256}
  DOWNLOAD_EXTRACT_TIMESTAMP OFF
  PREFIX ${ZELTA_LIBJPEG_ROOT}
  INSTALL_DIR ${ZELTA_LIBJPEG_INSTALL}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${zelta_toolchain_file}
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR>
    -DENABLE_SHARED=OFF
    -DENABLE_STATIC=ON
    -DWITH_SIMD=OFF
    -DWITH_TURBOJPEG=OFF
    -DWITH_JPEG7=OFF
    -DWITH_JPEG8=OFF
  # Only the library: the command-line tools and the test suite are not needed here.
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target jpeg-static
  INSTALL_COMMAND
    ${CMAKE_COMMAND} -E make_directory <INSTALL_DIR>/lib <INSTALL_DIR>/include
    COMMAND ${CMAKE_COMMAND} -E copy <BINARY_DIR>/libjpeg.a <INSTALL_DIR>/lib/
    COMMAND ${CMAKE_COMMAND} -E copy
      <BINARY_DIR>/jconfig.h <SOURCE_DIR>/jpeglib.h <SOURCE_DIR>/jmorecfg.h <SOURCE_DIR>/jerror.h
      <INSTALL_DIR>/include/
  BUILD_BYPRODUCTS ${ZELTA_LIBJPEG_LIBRARY}
  LOG_DOWNLOAD ON
  LOG_CONFIGURE ON
  LOG_BUILD ON
  LOG_INSTALL ON
  LOG_OUTPUT_ON_FAILURE ON)

# Imported targets must name include folders that exist at generate time.
file(MAKE_DIRECTORY ${ZELTA_LIBJPEG_INSTALL}/include)
add_library(zelta_libjpeg_static STATIC IMPORTED GLOBAL)
set_target_properties(zelta_libjpeg_static PROPERTIES
  IMPORTED_LOCATION ${ZELTA_LIBJPEG_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${ZELTA_LIBJPEG_INSTALL}/include)
add_dependencies(zelta_libjpeg_static libjpeg_turbo_cross)
target_link_libraries(zelta_jpeg INTERFACE zelta_libjpeg_static)
