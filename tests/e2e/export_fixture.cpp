/*
 * Runs the plug-in module through one export at a time and turns what it wrote into values a test
 * can compare. SetUp resets the process-wide host objects, makes a scratch folder and starts the
 * module; a test then opens a document, sets the dialog script and exports, and TearDown undoes
 * this in an order that lets leaks be counted. The export call passes through one helper that
 * fills in the file-format message. The functions at the end render parsed movies as short
 * strings, so that a failed expectation shows readable text.
 */
#include "tests/e2e/export_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>

#include "host/core/executable_path.h"
#include "host/core/host_session.h"
#include "host/core/utf8_path.h"
#include "host/dialogs/dialog_manager.h"
#include "host/document/document_loader.h"
#include "host/preferences/active_preferences.h"
#include "host/urls/url_opener.h"
#include "platform/error_codes.h"
#if ZELTA_HOST_TEXT
#include "host/text/text_services.h"
#endif
#include "platform/plugin_message.h"
#include "tools/zmv-dump/movie_reader.h"
#if ZELTA_HOST_RENDER
#include "host/render/rasterize_service.h"
#endif

namespace zelta::e2e {
namespace {

// SetOptions files its script under this text, so it has to agree with the name the host looks the
// options dialog up by.
constexpr std::string_view kOptionsDialog = "Cool Options Dialog for Export";

std::filesystem::path NewScratchFolder() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string("zelta-e2e-") + test->test_suite_name() + "-" + test->name();
  // Names of parameterized tests contain slashes, which would otherwise read as nested folders:
  // SingleAndSeparateFiles/FaultInjectionTest becomes SingleAndSeparateFiles-FaultInjectionTest.
  for (char& c : name) {
    if (c == '/' || c == '\\') c = '-';
  }
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0;; ++attempt) {
    const std::filesystem::path folder = base / (name + "-" + std::to_string(attempt));
    // create_directory returns false for a folder that already exists, so leftovers of an earlier
    // run move the name on to -1, -2 and so forth. Other failures throw, which ends the loop.
    if (std::filesystem::create_directory(folder)) return folder;
  }
}

platform::HostError SendExport(host::PluginInstance& plugin, const std::string& targetPath,
                               std::uint32_t operation) {
  const auto formats = plugin.FileFormats();
  if (formats.size() != 1) {
    // The failure is recorded as well as returned, because some tests expect kCantHappenError and
    // would otherwise take this for the plug-in's own answer.
    ADD_FAILURE() << "the plug-in registered " << formats.size() << " file formats";
    return platform::kCantHappenError;
  }
  platform::FileFormatMessage message{};
  message.fileFormat = const_cast<platform::FileFormatObject*>(formats.front());
  // A path as long as the array is refused too: copy() writes no terminator, and the zero byte
  // that ends the text comes from the message's value initialization.
  if (targetPath.size() >= sizeof message.targetPath) {
    ADD_FAILURE() << "target path too long for the message: " << targetPath;
    return platform::kCantHappenError;
  }
  targetPath.copy(message.targetPath, targetPath.size());
  message.requestedOperation = operation;
  return plugin.Send(platform::kCallerFileFormat, platform::kSelectorGo, message);
}

}  // namespace

std::string PluginModulePath() { return ModuleBesideTests(ZELTA_PLUGIN_FILE); }

std::string ModuleBesideTests(const std::string& fileName) {
  return host::PathToUtf8(host::ExecutableDirectory() / host::PathFromUtf8(fileName));
}

std::string ExportTest::ModulePath() const { return PluginModulePath(); }

void ExportTest::SetUp() {
#if ZELTA_HOST_TEXT
  host::InstallTextServices();
#endif
  host::HostSession& session = host::HostSession::Instance();
  session.Reset();
#if ZELTA_HOST_RENDER
  host::InstallRasterizeService();
#endif
  host::DialogManager& dialogs = host::DialogManager::Instance();
  dialogs.Reset();
  // The sinks capture this fixture, so they must not outlive it; TearDown replaces both dialog
  // sinks with null.
  dialogs.SetStandardOutput([this](std::string_view text) { standardOutput_ += text; });
  dialogs.SetErrorOutput([this](std::string_view text) { errorOutput_ += text; });
  host::UsePreferenceStore(nullptr);  // empty, in memory
  host::UrlOpener& urls = host::UrlOpener::Instance();
  urls.Reset();
  urls.SetMode(host::UrlMode::kPrintOnly);
  urls.SetPrintSink([this](std::string_view text) { standardOutput_ += text; });

  scratch_ = NewScratchFolder();
  // ModulePath is virtual and is called here, not in a constructor, so that a derived fixture's
  // override takes effect.
  plugin_ = std::make_unique<host::PluginInstance>(ModulePath());
  ASSERT_EQ(plugin_->Startup(), platform::kNoError);
}

void ExportTest::TearDown() {
  host::HostSession& session = host::HostSession::Instance();
  // GoogleTest runs TearDown even after SetUp failed, so the module may never have been created.
  if (plugin_ != nullptr) {
    EXPECT_EQ(plugin_->Shutdown(), platform::kNoError);
    // Counted after Shutdown, since a running plug-in may rightly hold blocks and suites. Each
    // free the host refused leaves one block counted: with one refusal the expected number is 1,
    // not 0.
    EXPECT_EQ(session.Blocks().LiveBlockCount(), refusedFrees_) << "blocks left after shut-down";
    EXPECT_EQ(session.OutstandingAcquisitions(), 0u) << "suites still held after shut-down";
    plugin_.reset();
  }
  session.CloseDocument();
  session.Reset();
  host::DialogManager& dialogs = host::DialogManager::Instance();
  dialogs.Reset();
  dialogs.SetStandardOutput(nullptr);
  dialogs.SetErrorOutput(nullptr);
  host::UrlOpener::Instance().Reset();
  host::UsePreferenceStore(nullptr);
  std::error_code ignored;
  // The error_code overload keeps a file that cannot be deleted from throwing out of TearDown.
  std::filesystem::remove_all(scratch_, ignored);
}

void ExportTest::Open(const Json& document, const std::filesystem::path& folder) {
  host::DocumentLoad load = host::LoadDocumentJson(document, folder);
  // A fatal assertion leaves just this function; the calling test continues unless it checks for
  // the failure itself.
  ASSERT_NE(load.document, nullptr) << load.error;
  host::HostSession::Instance().OpenDocument(std::move(load.document));
}

void ExportTest::OpenExample(const std::string& fileName) {
  const char* source = std::getenv("ZELTA_SOURCE_DIR");
  ASSERT_NE(source, nullptr) << "ZELTA_SOURCE_DIR is not set";
  host::DocumentLoad load =
      host::LoadDocumentFile(host::PathFromUtf8(source) / "examples" / fileName);
  ASSERT_NE(load.document, nullptr) << load.error;
  host::HostSession::Instance().OpenDocument(std::move(load.document));
}

std::vector<host::UserAction> ComplexObjectsOff(std::vector<host::UserAction> more) {
  std::vector<host::UserAction> actions{host::SetCheck(1006, false), host::SetCheck(1007, false),
                                        host::SetCheck(1008, false), host::SetCheck(1009, false)};
  actions.insert(actions.end(), more.begin(), more.end());
  return actions;
}

void ExportTest::SetOptions(std::vector<host::UserAction> actions) {
  host::DialogManager::Instance().Scripts().Set(std::string(kOptionsDialog), std::move(actions));
}

platform::HostError ExportTest::ExportTo(const std::string& targetPath, std::uint32_t operation) {
  return SendExport(*plugin_, targetPath, operation);
}

platform::HostError ExportTest::Export(const std::string& fileName) {
  return ExportTo(ScratchPath(fileName));
}

std::string ExportTest::ScratchPath(const std::string& fileName) const {
  return host::PathToUtf8(scratch_ / fileName);
}

zmv::Movie ExportTest::ReadMovie(const std::string& fileName) {
  std::ifstream file(scratch_ / fileName, std::ios::binary);
  // ASSERT macros cannot be used in a function that returns a value, so a missing file is recorded
  // here and the reader then gets an empty byte vector.
  EXPECT_TRUE(file) << fileName << " was not written";
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
  zmv::ParseResult parsed = zmv::ParseMovie(bytes);
  for (const zmv::Diagnostic& diagnostic : parsed.diagnostics) {
    // Diagnostics of other severities do not fail the test.
    if (diagnostic.severity() == zmv::Severity::Error) {
      ADD_FAILURE() << fileName << ": " << zmv::DescribeDiagnostic(diagnostic);
    }
  }
  return std::move(parsed.movie);
}

std::vector<std::string> ExportTest::ScratchFiles() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch_)) {
    if (!entry.is_regular_file()) continue;
    // The generic form has forward slashes on every platform, and the UTF-8 bytes are copied one
    // by one because char8_t text does not convert to std::string.
    const std::u8string name = entry.path().lexically_relative(scratch_).generic_u8string();
    names.emplace_back(name.begin(), name.end());
  }
  // Directory iteration has no specified order; sorting lets tests compare against a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

std::string Outline(const zmv::ShapeDefinition& shape) {
  std::string text;
  auto point = [](const zmv::Point& p) { return std::to_string(p.x) + "," + std::to_string(p.y); };
  auto add = [&text](const std::string& part) { text += (text.empty() ? "" : " ") + part; };
  std::size_t change = 0;
  // Runs one step past the last edge so that a style change placed after it is still written. The
  // inner loop relies on styleChanges ascending by edgeIndex and consumes several at the same
  // index. A move to 0,0 at index 0 and a straight edge to 20,0 give "M 0,0 L 20,0".
  for (std::size_t i = 0; i <= shape.edges.size(); ++i) {
    for (; change < shape.styleChanges.size() && shape.styleChanges[change].edgeIndex == i; ++change) {
      if (shape.styleChanges[change].hasMove) add("M " + point(shape.styleChanges[change].moveTo));
    }
    if (i == shape.edges.size()) break;
    const zmv::Edge& edge = shape.edges[i];
    if (edge.form == zmv::EdgeForm::Curved) {
      add("Q " + point(edge.control) + " " + point(edge.to));
    } else {
      add("L " + point(edge.to));
    }
  }
  return text;
}

// The result refers into the movie, which must therefore outlive it; a temporary movie would leave
// it dangling. With no match a static empty shape is returned, so the reference stays valid after
// the recorded failure.
const zmv::ShapeDefinition& ShapeWithId(const zmv::Movie& movie, std::uint16_t id) {
  for (const zmv::ShapeDefinition& shape : movie.shapes) {
    if (shape.id == id) return shape;
  }
  ADD_FAILURE() << "no shape with id " << id;
  static const zmv::ShapeDefinition kNone;
  return kNone;
}

std::string Placements(const zmv::Movie& movie) {
  std::string text;
  for (const zmv::Placement& placement : movie.placements) {
    if (!text.empty()) text += ' ';
    // A placement that names no character is written with id 0: character 3 at depth 1 clipping up
    // to 4, then an unnamed one at depth 2, give "3@1/4 0@2".
    text += std::to_string(placement.characterId.value_or(0)) + "@" + std::to_string(placement.depth);
    if (placement.clipDepth) text += "/" + std::to_string(*placement.clipDepth);
  }
  return text;
}

std::string Hex(const zmv::Colour& colour) {
  // Seven characters and the terminator fill the buffer exactly: red 255, green 128, blue 0 give
  // "#FF8000".
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.red, colour.green, colour.blue);
  return text;
}

}  // namespace zelta::e2e
