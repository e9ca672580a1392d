/*
 * Pins the text form of host error codes: four printable characters are shown quoted with their
 * hex value, and other codes as plain decimal.
 */
#include "host/core/error_text.h"

#include <gtest/gtest.h>

#include "platform/error_codes.h"

namespace zelta::host {
namespace {

TEST(ErrorText, FourCharacterCodesShowTheirCharacters) {
  EXPECT_EQ(DescribeHostError(platform::kBadParameterError), "'PARM' (0x5041524D)");
  EXPECT_EQ(DescribeHostError(platform::kSuiteNotFoundError), "'S!Fd' (0x53214664)");
  EXPECT_EQ(DescribeHostError(platform::kLegacyMemoryFullError), "-108");
  EXPECT_EQ(DescribeHostError(platform::kLegacyHeapFullError), "271");
  EXPECT_EQ(DescribeHostError(1), "1");
  // One unprintable byte, here 0x7F, is enough to send the whole code to decimal.
  EXPECT_EQ(DescribeHostError(platform::FourCharCode('A', 'B', '\x7F', 'D')),
            std::to_string(platform::FourCharCode('A', 'B', '\x7F', 'D')));
}

}  // namespace
}  // namespace zelta::host
