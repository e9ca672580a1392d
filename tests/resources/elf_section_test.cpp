/*
 * Runs FindElfSection on small images from BuildElfImage, each test once for ELF32 and once for
 * ELF64. The tests fix a distinction that callers rely on: a name that does not occur gives an
 * empty result, while a damaged file gives a ResourceError. A found section is a view into the
 * image's own bytes, so the image has to outlive it. The last test goes through real files in a
 * temporary directory instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "host/resources/elf_section.h"
#include "host/resources/plugin_resources.h"
#include "host/resources/resource_error.h"
#include "tests/resources/elf_image.h"

namespace zelta::host::testing {
namespace {

// The zero in the middle would expose a reader that treats section contents as a C string.
const std::vector<std::uint8_t> kPayload = {'r', 'e', 's', 0, 1, 2, 3, 0xFF};

// Section indexes are 1 to 4 in this order, with the name table at 5. The longer name ending in X
// comes before the wanted section, so a lookup that compared only prefixes would return {9, 9}.
ElfImage SampleImage(bool is64) {
  return BuildElfImage(is64, {{".text", {0x90, 0x90, 0xC3}},
                              {".zelta_resourcesX", {9, 9}},
                              {std::string(kResourceSectionName), kPayload},
                              {".bss", std::vector<std::uint8_t>(64), 8}});
}

// std::span has no equality operator, so the contents are copied into a vector for EXPECT_EQ.
std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> span) {
  return {span.begin(), span.end()};
}

class ElfSection : public ::testing::TestWithParam<bool> {
 protected:
  ElfImage image_ = SampleImage(GetParam());
};

TEST_P(ElfSection, FindsSectionsByTheirExactName) {
  const auto found = FindElfSection(image_.bytes, kResourceSectionName);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(Bytes(*found), kPayload);
  EXPECT_EQ(Bytes(*FindElfSection(image_.bytes, ".text")),
            (std::vector<std::uint8_t>{0x90, 0x90, 0xC3}));
  // The first name is only the beginning of existing ones, the second continues an existing one.
  // Neither may match.
  EXPECT_FALSE(FindElfSection(image_.bytes, ".zelta").has_value());
  EXPECT_FALSE(FindElfSection(image_.bytes, ".zelta_resourcesXY").has_value());
  EXPECT_FALSE(FindElfSection(image_.bytes, ".data").has_value());
}

TEST_P(ElfSection, ReadsExtendedSectionCountAndNameTableIndex) {
  // Count 0 and index SHN_XINDEX move both into section header 0.
  image_.PutWord(image_.SizeField(0), image_.nameTableIndex + 1);
  // The name table is the last section, so its index 5 goes into the link field and 5 + 1 = 6, the
  // section count, into the size field.
  image_.Put32(image_.LinkField(0), static_cast<std::uint32_t>(image_.nameTableIndex));
  image_.Put16(image_.ShNumField(), 0);
  image_.Put16(image_.ShStrNdxField(), 0xFFFF);
  const auto found = FindElfSection(image_.bytes, kResourceSectionName);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(Bytes(*found), kPayload);
}

TEST_P(ElfSection, RefusesCorruptFilesWithAnError) {
  const std::size_t resources = 3;  // index of .zelta_resources in SampleImage
  struct Corruption {
    const char* what;
    std::function<void(ElfImage&)> apply;
  };
  const Corruption corruptions[] = {
      {"bad magic", [](ElfImage& e) { e.bytes[1] = 'X'; }},
      {"unknown class", [](ElfImage& e) { e.bytes[4] = 3; }},
      {"big-endian", [](ElfImage& e) { e.bytes[5] = 2; }},
      {"cut inside the file header", [](ElfImage& e) { e.bytes.resize(30); }},
      {"cut inside the section headers", [](ElfImage& e) { e.bytes.resize(e.bytes.size() - 3); }},
      {"section table beyond the end",
       [](ElfImage& e) { e.PutWord(e.ShOffField(), e.bytes.size() + 8); }},
      {"section table offset wraps around",
       [](ElfImage& e) { e.PutWord(e.ShOffField(), e.is64 ? ~std::uint64_t{0} - 7 : 0xFFFFFFF8); }},
      {"section header size too small", [](ElfImage& e) { e.Put16(e.ShEntSizeField(), 16); }},
      {"too many sections", [](ElfImage& e) { e.Put16(e.ShNumField(), 0xFF00); }},
      {"name table index out of range", [](ElfImage& e) { e.Put16(e.ShStrNdxField(), 40); }},
      {"name table beyond the end",
       [](ElfImage& e) { e.PutWord(e.OffsetField(e.nameTableIndex), e.bytes.size()); }},
      {"name offset outside the name table",
       [resources](ElfImage& e) { e.Put32(e.NameField(resources), 0x10000); }},
      {"name cut off by the end of the name table",
       [resources](ElfImage& e) {
         // The wanted name starts at 25, after the first NUL, ".text" and the name ending in X
         // with their NULs (1 + 6 + 18). A table size of 30 cuts into this name but leaves the two
         // before it whole, so the search gets as far as section 3.
         const std::uint32_t nameAt = e.Get32(e.NameField(resources));
         e.PutWord(e.SizeField(e.nameTableIndex), nameAt + 5);  // ".zel" and no NUL
       }},
      {"section beyond the end",
       [resources](ElfImage& e) { e.PutWord(e.OffsetField(resources), e.bytes.size() - 2); }},
      {"section size beyond the end",
       [resources](ElfImage& e) { e.PutWord(e.SizeField(resources), e.bytes.size()); }},
      {"section size wraps around",
       [resources](ElfImage& e) {
         // In ELF64 the payload starts at 64 + 3 + 2 = 69. Adding the largest 64-bit value wraps
         // to 68, which would look like an end inside the file if offset and size were simply
         // summed.
         e.PutWord(e.SizeField(resources), e.is64 ? ~std::uint64_t{0} : 0xFFFFFFFF);
       }},
      {"section without file bytes",
       [resources](ElfImage& e) { e.Put32(e.TypeField(resources), 8); }},
  };
  for (const Corruption& corruption : corruptions) {
    // A fresh image for each entry keeps the corruptions from adding up.
    ElfImage image = SampleImage(GetParam());
    corruption.apply(image);
    EXPECT_THROW(FindElfSection(image.bytes, kResourceSectionName), ResourceError)
        << corruption.what;
  }
  // A section that is not asked for may be empty of file bytes.
  EXPECT_TRUE(FindElfSection(image_.bytes, kResourceSectionName).has_value());
  // The section exists, so asking for it is an error and not an empty result.
  EXPECT_THROW(FindElfSection(image_.bytes, ".bss"), ResourceError);
}

TEST_P(ElfSection, SurvivesRandomDamageToItsHeaders) {
  // Fixed seeds make each run repeat the same damage, so a failure can be reproduced.
  std::mt19937 random(GetParam() ? 64 : 32);
  for (int round = 0; round < 3000; ++round) {
    ElfImage image = SampleImage(GetParam());
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int c = 0; c < changes; ++c) {
      // Aim most changes at the file and section headers, where the offsets are.
      const bool inTable = random() % 2 == 0;
      const std::size_t base = inTable ? image.sectionTableOffset : 0;
      // The section headers are last in the file, so their range runs to its end. The other range
      // is 64 bytes for both classes, which in ELF32 reaches 12 bytes past the 52-byte header into
      // the contents.
      const std::size_t span = inTable ? image.bytes.size() - base : 64;
      image.bytes[base + random() % span] = static_cast<std::uint8_t>(random());
    }
    // Shortens about one image in eight, possibly to nothing. This follows the byte changes
    // because their positions are computed for the full length.
    if (random() % 8 == 0) image.bytes.resize(random() % image.bytes.size());
    // An empty result, a view that lies wholly inside the image and a ResourceError are all
    // acceptable. Another exception type leaves the test and fails it.
    try {
      const auto found = FindElfSection(image.bytes, kResourceSectionName);
      if (found) {
        EXPECT_GE(found->data(), image.bytes.data());
        EXPECT_LE(found->data() + found->size(), image.bytes.data() + image.bytes.size());
      }
    } catch (const ResourceError&) {
    }
  }
}

std::string ElfClassName(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "Elf64" : "Elf32";
}

INSTANTIATE_TEST_SUITE_P(Classes, ElfSection, ::testing::Values(false, true), ElfClassName);

// A fresh directory for files the tests write, removed afterwards.
class TempDirectory {
 public:
  TempDirectory() {
    std::random_device seed;
    // Two random numbers keep test runs that share the temporary directory from meeting in the
    // same path.
    path_ = std::filesystem::temp_directory_path() /
            ("zelta-resources-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directory(path_);
  }
  ~TempDirectory() {
    std::error_code ignored;
    // The overload with an error code does not report a failed removal by throwing; an exception
    // leaving a destructor would end the program.
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the directory while the other object still uses it.
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

TEST(OpenPluginResources, ReportsUnreadableLibraries) {
  TempDirectory directory;
  EXPECT_THROW(OpenPluginResources(directory.path() / "missing.so"), ResourceError);
  EXPECT_THROW(OpenResFile(directory.path() / "missing.res"), ResourceError);
#ifndef _WIN32
  // An ELF library without the resource section.
  const auto path = directory.path() / "plain.so";
  const ElfImage image = BuildElfImage(true, {{".text", {0xC3}}});
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before OpenPluginResources reads it.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(image.bytes.data()),
             static_cast<std::streamsize>(image.bytes.size()));
  try {
    OpenPluginResources(path);
    ADD_FAILURE() << "no error for a library without resources";
  } catch (const ResourceError& error) {
    // Checking for the section name shows that the error is about the absent section and not about
    // a file that could not be read.
    EXPECT_NE(std::string(error.what()).find(".zelta_resources"), std::string::npos);
  }
#endif
}

}  // namespace
}  // namespace zelta::host::testing
