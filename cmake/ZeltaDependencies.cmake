# zlib and libjpeg behind two interface targets, so the rest of the tree does not care
# whether they come from the system (native) or from our static cross build (Windows).
add_library(zelta_zlib INTERFACE)
add_library(zelta_jpeg INTERFACE)

if(WIN32)
  # libz-mingw-w64-dev ships both libz.a and an import library; the module links statically.
  set(ZLIB_USE_STATIC_LIBS ON)
endif()
find_package(ZLIB REQUIRED)
target_link_libraries(zelta_zlib INTERFACE ZLIB::ZLIB)

if(NOT WIN32)
  # The native build compiles the plug-in's resource script with windres too, which runs the
  # mingw C compiler as its preprocessor (the script includes the mingw headers' winresrc.h):
  # missing, it would fail only halfway through the build.
  find_program(ZELTA_RC_PREPROCESSOR i686-w64-mingw32-gcc
    DOC "The mingw C compiler, which windres runs as its preprocessor")
  if(NOT ZELTA_RC_PREPROCESSOR)
    message(FATAL_ERROR "i686-w64-mingw32-gcc, the preprocessor of the resource compiler, was not "
      "found: run scripts/install-deps native")
  endif()
endif()

if(WIN32)
  include(ZeltaLibjpegCross)
else()
  find_package(JPEG REQUIRED)
  target_link_libraries(zelta_jpeg INTERFACE JPEG::JPEG)
endif()

if(CMAKE_CROSSCOMPILING)
  # nlohmann-json is header-only and lives in the machine's /usr/include, which must not
  # become an include folder of the cross compiler (its C library headers would shadow the
  # mingw ones). Its package file is found outside the sysroot for the version check, and
  # its target is pointed at a folder that holds nothing but a link to the library's headers.
  find_package(nlohmann_json 3 REQUIRED CONFIG NO_CMAKE_FIND_ROOT_PATH)
  find_path(ZELTA_NLOHMANN_JSON_HEADERS nlohmann/json.hpp
    PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(zelta_json_include ${CMAKE_BINARY_DIR}/_deps/nlohmann_json/include)
  file(MAKE_DIRECTORY ${zelta_json_include})
  file(CREATE_LINK ${ZELTA_NLOHMANN_JSON_HEADERS}/nlohmann ${zelta_json_include}/nlohmann SYMBOLIC)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${zelta_json_include})
else()
  find_package(nlohmann_json 3 REQUIRED)
endif()

if(ZELTA_BUILD_TESTS)
  if(WIN32)
    include(ZeltaGoogleTestCross)
  else()
    find_package(GTest REQUIRED)
  endif()
  if(CMAKE_CROSSCOMPILING)
    if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
      message(FATAL_ERROR "The Windows tests run under Wine, which was not found: run "
        "scripts/install-deps windows, or configure with ZELTA_BUILD_TESTS=OFF")
    endif()
    include(ZeltaWine)
  endif()
endif()
if(ZELTA_BUILD_BENCHMARKS)
  if(CMAKE_CROSSCOMPILING)
    message(FATAL_ERROR "The benchmarks are built natively only (ZELTA_BUILD_BENCHMARKS=OFF for cross builds)")
  endif()
  find_package(benchmark REQUIRED)
endif()
