// The native and the 32-bit Windows builds must write the same bytes: every example's movie
// is checked against one table of checksums on both.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/complex_options.h"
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
  ComplexChoice choice;
  bool artboardFrame;  // the movie's frame from the artboard rather than the art
  std::size_t size;
  std::uint64_t checksum;
};

constexpr ComplexChoice kEveryPatternKind{false, true, false, false};

// Taken from the native build; a change here must be a deliberate change of the output.
constexpr ExpectedMovie kExpected[] = {
    {"layers.json", kNoComplexObject, false, 170, 0xee86687c712124c6},
    {"paint.json", kNoComplexObject, false, 913, 0xe787b69e4adeecd3},
    {"raster.json", kNoComplexObject, false, 5871, 0x2229a71994e65698},
    // Text without outlines has no bounds on the Windows build: the art's frame would differ.
    {"reserved_kinds.json", kNoComplexObject, true, 830, 0x89311b818e092b80},
    {"shapes.json", kNoComplexObject, false, 516, 0xb560c3a2c64ca313},
    {"structure.json", kNoComplexObject, false, 488, 0xb3a7cc0e2d05e8fc},
    // Expanded by the host on both builds.
    {"compound_paint.json", kEveryPatternKind, false, 11024, 0xb08a3bfa531374c2},
    {"gradients.json", kEveryPatternKind, false, 781, 0xc8ee9b292552e473},
    {"patterns.json", kEveryPatternKind, false, 58691, 0x6b33fa7bf7af12a7},
    {"plugin_art.json", kEveryPatternKind, false, 235, 0x373e20a3362b1e62},
};

TEST_F(ExportTest, BothBuildsWriteTheSameBytes) {
  for (const ExpectedMovie& expected : kExpected) {
    SCOPED_TRACE(expected.example);
    SetOptions(ComplexOptions(expected.choice, {host::Click(expected.artboardFrame ? 1015 : 1014)}));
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
