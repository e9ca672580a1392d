#pragma once
// libjpeg's header with what it expects to be declared before it (size_t, FILE).
// clang-format off
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>
// clang-format on
