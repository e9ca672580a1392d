# Common warning and sanitizer settings, applied per target with zelta_target_defaults().
add_library(zelta_compile_options INTERFACE)
target_compile_options(zelta_compile_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
  -Wimplicit-fallthrough -Werror)
target_include_directories(zelta_compile_options INTERFACE ${CMAKE_SOURCE_DIR})

if(ZELTA_SANITIZE)
  target_compile_options(zelta_compile_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(zelta_compile_options INTERFACE -fsanitize=address,undefined)
endif()

if(WIN32)
  # Everything static: the plug-in and the test programs need no DLL beyond KERNEL32 and msvcrt.
  target_link_options(zelta_compile_options INTERFACE -static -static-libgcc -static-libstdc++)
endif()

function(zelta_target_defaults target)
  target_link_libraries(${target} PRIVATE zelta_compile_options)
endfunction()
