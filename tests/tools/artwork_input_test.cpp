// Which inputs zelta-export hands to zelta-import.
#include <gtest/gtest.h>

#include <string>

#include "tools/zelta-export/artwork_input.h"

namespace zelta::cli {
namespace {

TEST(ArtworkInput, TheExtensionOrTheFirstBytesTellArtworkFromDocuments) {
  struct Case {
    const char* name;
    std::string head;
    bool artwork;
  };
  const Case cases[] = {
      {"doc.json", "{\"layers\": []}", false},
      {"doc", "\n  {", false},
      {"doc.json", "", false},
      {"dir.svg/doc.json", "{", false},  // a folder's extension does not count
      {"art.svg", "{", true},            // the name says so: zelta-import gets to tell what it is
      {"ART.SVGZ", "", true},
      {"art.PDF", "", true},
      {"art.Ai", "", true},
      {"art", "%PDF-1.7\n", true},
      {"art", std::string(600, ' ') + "%PDF-1.4", true},  // .ai files may start with a header
      {"art", "%!PS-Adobe-3.0", true},
      {"art", "\x1f\x8b\x08", true},
      {"art", "\xef\xbb\xbf<?xml version=\"1.0\"?>", true},
      {"art", "\n <svg>", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsArtwork(c.name, c.head), c.artwork) << c.name << " / " << c.head;
}

}  // namespace
}  // namespace zelta::cli
