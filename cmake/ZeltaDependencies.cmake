# zlib and libjpeg behind two interface targets, so the rest of the tree does not care
# whether they come from the system (native) or from our static cross build (Windows).
add_library(zelta_zlib INTERFACE)
add_library(zelta_jpeg INTERFACE)

if(WIN32)
  set(ZLIB_USE_STATIC_LIBS ON)
endif()
find_package(ZLIB REQUIRED)
target_link_libraries(zelta_zlib INTERFACE ZLIB::ZLIB)

if(WIN32)
  include(ZeltaLibjpegCross)
else()
  find_package(JPEG REQUIRED)
  target_link_libraries(zelta_jpeg INTERFACE JPEG::JPEG)
endif()

find_package(nlohmann_json 3 REQUIRED)

if(ZELTA_BUILD_TESTS)
  if(WIN32)
    include(ZeltaGoogleTestCross)
  else()
    find_package(GTest REQUIRED)
  endif()
endif()
if(ZELTA_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()
