# Common warning and sanitizer settings, applied per target with zelta_target_defaults().
add_library(zelta_compile_options INTERFACE)
target_compile_options(zelta_compile_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
  -Wimplicit-fallthrough -Werror)
target_include_directories(zelta_compile_options INTERFACE ${CMAKE_SOURCE_DIR})

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 reports impossible overlapping copies inside its own std::string when optimising
  # (operator+ on short strings); the warning points into libstdc++, not at our code.
  target_compile_options(zelta_compile_options INTERFACE $<$<COMPILE_LANGUAGE:CXX>:-Wno-restrict>)
endif()

if(ZELTA_SANITIZE)
  if(WIN32)
    message(FATAL_ERROR "ZELTA_SANITIZE is for native builds only")
  endif()
  target_compile_options(zelta_compile_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(zelta_compile_options INTERFACE -fsanitize=address,undefined)
endif()

# Floating point as IEEE single and double on both builds: the 32-bit build would otherwise
# compute in the x87 unit's extended precision, and the movies of the two builds must match
# byte for byte. No contraction into fused multiply-adds either.
target_compile_options(zelta_compile_options INTERFACE -ffp-contract=off)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86|i[3-6]86)$")
  target_compile_options(zelta_compile_options INTERFACE -msse2 -mfpmath=sse)
endif()

if(WIN32)
  # Everything static: the plug-in and the test programs need no DLL beyond the system ones.
  target_link_options(zelta_compile_options INTERFACE -static -static-libgcc -static-libstdc++)
endif()

function(zelta_target_defaults target)
  target_link_libraries(${target} PRIVATE zelta_compile_options)
endfunction()
