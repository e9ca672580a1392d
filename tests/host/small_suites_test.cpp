// The plug-in list, the run-time suite, and the suites that wait for a document model.
#include <cstring>
#include <string>

#include "platform/error_codes.h"
#include "tests/host/host_fixture.h"

namespace zelta::host {
namespace {

using SmallSuitesTest = HostTest;

// Covers the copied path and the three refusals: an unknown reference, a null reference and a null
// buffer.
TEST_F(SmallSuitesTest, PluginFilePathIsCopiedWithItsNul) {
  const auto* plugins =
      Acquire<platform::PluginsSuite>(platform::kPluginsSuiteName, platform::kPluginsSuiteVersion);
  ASSERT_NE(plugins, nullptr);
  char path[platform::kPluginPathSize];
  // Filled with x so that the string comparison can succeed only if the call writes the closing
  // NUL itself.
  std::memset(path, 'x', sizeof(path));
  ASSERT_EQ(plugins->GetPluginFilePath(plugin_, path), platform::kNoError);
  EXPECT_STREQ(path, kPluginPath);

  // The address of a local is a reference that is not null but was never handed out by the plug-in
  // list, so a check for null alone would not refuse it.
  int unknown = 0;
  EXPECT_EQ(plugins->GetPluginFilePath(reinterpret_cast<platform::PluginRef>(&unknown), path),
            platform::kBadParameterError);
  EXPECT_EQ(plugins->GetPluginFilePath(nullptr, path), platform::kBadParameterError);
  EXPECT_EQ(plugins->GetPluginFilePath(plugin_, nullptr), platform::kBadParameterError);
}

TEST_F(SmallSuitesTest, PluginFilePathMustFitInThreeHundredBytes) {
  const auto* plugins =
      Acquire<platform::PluginsSuite>(platform::kPluginsSuiteName, platform::kPluginsSuiteVersion);
  ASSERT_NE(plugins, nullptr);
  // The slash and kPluginPathSize - 2 letters leave exactly one byte for the NUL. With the 300
  // bytes of the test's name that is 299 characters; one letter more would need 301 bytes.
  const std::string fits = "/" + std::string(platform::kPluginPathSize - 2, 'a');
  const std::string tooLong = fits + "b";
  const platform::PluginRef fitting = Session().Plugins().Add(fits);
  const platform::PluginRef overlong = Session().Plugins().Add(tooLong);

  // One spare byte after the buffer shows any write beyond it.
  char buffer[platform::kPluginPathSize + 1];
  std::memset(buffer, 'x', sizeof(buffer));
  EXPECT_EQ(plugins->GetPluginFilePath(fitting, buffer), platform::kNoError);
  EXPECT_EQ(std::string(buffer), fits);
  EXPECT_EQ(buffer[platform::kPluginPathSize], 'x');

  // Filled again so that the NUL expected at the start can come only from the refused call, which
  // must leave an empty string and not a shortened path.
  std::memset(buffer, 'x', sizeof(buffer));
  EXPECT_EQ(plugins->GetPluginFilePath(overlong, buffer), platform::kBadParameterError);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(buffer[platform::kPluginPathSize], 'x');

  // TearDown removes only plugin_, so the two references added here are removed here, after their
  // last use.
  Session().Plugins().Remove(fitting);
  Session().Plugins().Remove(overlong);
}

TEST_F(SmallSuitesTest, RuntimeSuiteNamesTheApplication) {
  const auto* runtime =
      Acquire<platform::RuntimeSuite>(platform::kRuntimeSuiteName, platform::kRuntimeSuiteVersion);
  ASSERT_NE(runtime, nullptr);
  // Starts as null so that the check below shows the call has set it, before strlen reads through
  // it. The name itself is left open; it must only not be empty.
  const char* name = nullptr;
  EXPECT_EQ(runtime->GetAppName(&name), platform::kNoError);
  ASSERT_NE(name, nullptr);
  EXPECT_GT(std::strlen(name), 0u);
  EXPECT_EQ(runtime->GetAppName(nullptr), platform::kBadParameterError);
}

TEST_F(SmallSuitesTest, UnservedOperationsAnswerCantHappenAndSayWhat) {
  // Without a document, and for the services of art the host cannot expand or rasterize yet;
  // a value operation answers its safe value.
  const auto* art =
      Acquire<platform::ArtSuite>(platform::kArtSuiteName, platform::kArtSuiteVersion);
  const auto* expand =
      Acquire<platform::ExpandSuite>(platform::kExpandSuiteName, platform::kExpandSuiteVersion);
  const auto* vertex = Acquire<platform::MeshVertexSuite>(platform::kMeshVertexSuiteName,
                                                          platform::kMeshVertexSuiteVersion);
  ASSERT_NE(art, nullptr);
  ASSERT_NE(expand, nullptr);
  ASSERT_NE(vertex, nullptr);

  std::int16_t type = 0;
  EXPECT_EQ(art->GetArtType(nullptr, &type), platform::kCantHappenError);
  EXPECT_EQ(expand->Expand(nullptr, 0, 3), platform::kCantHappenError);
  // IsNull answers a value and not an error code, so it has no way to report the failure to its
  // caller; only the log shows it.
  EXPECT_EQ(vertex->IsNull(nullptr), 1);  // no vertex

  const auto& log = Session().Diagnostics();
  // One entry for each of the three calls above, in call order. This must be an ASSERT, because
  // the lines below index the log up to 2.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_NE(log[0].find("AI Art Suite"), std::string::npos);
  EXPECT_NE(log[0].find("GetArtType"), std::string::npos);
  EXPECT_NE(log[1].find("Expand"), std::string::npos);
  EXPECT_NE(log[2].find("IsNull"), std::string::npos);

  // They pass the gate like every operation.
  Session().ArmFault(1, platform::kOutOfMemoryError);
  // The same call answered kCantHappenError before; now the armed error comes back in its place,
  // so the fault is looked at before the operation gives its own answer.
  EXPECT_EQ(art->GetArtType(nullptr, &type), platform::kOutOfMemoryError);
}

}  // namespace
}  // namespace zelta::host
