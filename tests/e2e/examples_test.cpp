// The example documents export as they are, into one file and into layer files, with every
// choice of complex objects; the movies read back without a fault and the documents end as
// they began.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/core/host_session.h"
#include "host/core/utf8_path.h"
#include "host/document/document_snapshot.h"
#include "tests/e2e/complex_options.h"
#include "tests/e2e/export_fixture.h"

namespace zelta::e2e {
namespace {

// Without the environment variable the list stays empty, which the test reports as a failure
// instead of passing with nothing to check.
std::vector<std::string> ExampleFiles() {
  std::vector<std::string> names;
  const char* source = std::getenv("ZELTA_SOURCE_DIR");
  if (source == nullptr) return names;
  for (const auto& entry : std::filesystem::directory_iterator(host::PathFromUtf8(source) / "examples")) {
    if (entry.path().extension() == ".json") names.push_back(host::PathToUtf8(entry.path().filename()));
  }
  // Directory iteration has no fixed order; sorting makes each run take the examples in the same
  // sequence.
  std::sort(names.begin(), names.end());
  return names;
}

// Every complex-object check box on its own, all of them and none. A build without a
// service an export needs (text outlines, rasterizing: the Windows build) fails the export
// with "cannot" and leaves everything as it was.
constexpr ComplexChoice kChoices[] = {
    kNoComplexObject,          {true, false, false, false}, {false, true, false, false},
    {false, false, true, false}, {false, false, false, true}, kEveryComplexObject,
};

TEST_F(ExportTest, EveryExampleExportsIntoSoundMoviesWithEveryComplexObjectChoice) {
  const std::vector<std::string> examples = ExampleFiles();
  ASSERT_FALSE(examples.empty()) << "no examples/*.json under ZELTA_SOURCE_DIR";
  for (const bool separateFiles : {false, true}) {
    for (const ComplexChoice& choice : kChoices) {
      SetOptions(ComplexOptions(choice, {host::SetCheck(1010, separateFiles)}));
      for (const std::string& example : examples) {
        SCOPED_TRACE(example + ", " + Describe(choice) + (separateFiles ? ", separate files" : ", one file"));
        for (const std::string& file : ScratchFiles()) std::filesystem::remove(Scratch() / file);
        errorOutput_.clear();
        OpenExample(example);
        host::Document& document = *host::HostSession::Instance().CurrentDocument();
        const host::DocumentSnapshot before = host::TakeSnapshot(document);
        const bool cannot = NeedsMissingService(document, choice);
        const platform::HostError result = Export();
        EXPECT_EQ(DifferencesBesideConvertedSelection(before, host::TakeSnapshot(document), choice), "");
        if (cannot) {
          EXPECT_EQ(result, platform::kCantHappenError);
          EXPECT_EQ(ScratchFiles(), std::vector<std::string>{});
          continue;
        }
        ASSERT_EQ(result, platform::kNoError) << errorOutput_;
        const std::vector<std::string> files = ScratchFiles();
        if (!separateFiles) {
          EXPECT_EQ(files, std::vector<std::string>{"movie.zmv"});
        }
        for (const std::string& file : files) {
          const zmv::Movie movie = ReadMovie(file);
          EXPECT_EQ(movie.frames, 1u) << file;
          EXPECT_TRUE(movie.endTagSeen) << file;
        }
      }
    }
  }
}

}  // namespace
}  // namespace zelta::e2e
