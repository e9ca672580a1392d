// The native and the 32-bit Windows builds must write the same bytes: every example's movie
// is checked against one table of checksums on both.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/export_fixture.h"

namespace zelta::e2e {
namespace {

std::uint64_t Fnv1a64(const std::vector<char>& bytes) {
  std::uint64_t hash = 0xCBF29CE484222325ull;
  for (char byte : bytes) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 0x100000001B3ull;
  }
  return hash;
}

struct ExpectedMovie {
  const char* example;
  std::size_t size;
  std::uint64_t checksum;
};

// Taken from the native build; a change here must be a deliberate change of the output.
constexpr ExpectedMovie kExpected[] = {
    {"layers.json", 170, 0xee86687c712124c6},
    {"paint.json", 913, 0xe787b69e4adeecd3},
    {"raster.json", 5871, 0x2229a71994e65698},
    {"reserved_kinds.json", 825, 0x58f92b9a7973ddbe},
    {"shapes.json", 516, 0xb560c3a2c64ca313},
    {"structure.json", 488, 0xb3a7cc0e2d05e8fc},
};

TEST_F(ExportTest, BothBuildsWriteTheSameBytes) {
  SetOptions(ComplexObjectsOff());
  for (const ExpectedMovie& expected : kExpected) {
    SCOPED_TRACE(expected.example);
    OpenExample(expected.example);
    ASSERT_EQ(Export(), platform::kNoError) << errorOutput_;
    std::ifstream file(Scratch() / "movie.zmv", std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_EQ(bytes.size(), expected.size);
    EXPECT_EQ(Fnv1a64(bytes), expected.checksum) << std::hex << "0x" << Fnv1a64(bytes);
  }
}

}  // namespace
}  // namespace zelta::e2e
