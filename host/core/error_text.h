#pragma once
// Host error codes as people read them: most are four-character codes.
#include <string>

#include "platform/host_types.h"

namespace zelta::host {

// "'PARM' (0x5041524D)" when all four characters are printable, else the decimal number.
std::string DescribeHostError(platform::HostError code);

}  // namespace zelta::host
