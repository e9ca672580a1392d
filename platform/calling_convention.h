#pragma once
// Calling convention of every function that crosses the plug-in/host boundary.
#if defined(_WIN32) && defined(__i386__)
#define ZELTA_CALL __cdecl
#else
#define ZELTA_CALL
#endif
