// The URL opener: which URLs it accepts, the print-only mode, and (natively) the browser
// program run directly with the URL as its one argument.
#include "host/urls/url_opener.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "host/urls/program_search.h"
#include "host/urls/url_policy.h"
#include "tests/support/scoped_environment.h"

namespace zelta::host {
namespace {

TEST(UrlPolicy, OnlyWholeUrlsThatNoProgramTakesForAnOptionAreAccepted) {
  // The longest text that fits: kUrlBufferSize - 1 characters leave one byte for the NUL. One
  // character more and the URL is refused.
  const std::string longest(kUrlBufferSize - 1, 'a');
  std::string why;
  // The "|" and the "%20" come back as they went in: the check accepts or refuses a URL and
  // neither decodes nor rewrites it.
  EXPECT_EQ(AcceptableUrl("file:///C|/Apps/Zelta%20Writer%20Help/Contexthelp.htm", &why),
            "file:///C|/Apps/Zelta%20Writer%20Help/Contexthelp.htm");
  EXPECT_EQ(AcceptableUrl(longest.c_str(), &why), longest);

  // A full 300-byte buffer without its NUL: the text may go on, and only 300 bytes are read.
  char full[kUrlBufferSize];
  std::fill(std::begin(full), std::end(full), 'a');
  const struct {
    const char* url;
    const char* reason;
  } refused[] = {
      {full, "it does not fit in 300 bytes"},
      {nullptr, "no URL given"},
      {"", "it is empty"},
      {"--help", "it starts with \"-\""},
      {"http://a\nb", "it holds control characters"},
  };
  for (const auto& r : refused) {
    // Emptied for each row, so a refusal that sets no reason shows up as an empty string and not
    // as the text of the row before.
    why.clear();
    EXPECT_EQ(AcceptableUrl(r.url, &why), std::nullopt);
    EXPECT_EQ(why, r.reason);
  }
}

// The opener and the session are process-wide singletons, so mode, messages, printed URLs and call
// counts would leak from one test into the next. Resetting both before and after each test lets
// the tests run in any order and start from the same state.
class UrlOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Opener().Reset();
    HostSession::Instance().Reset();
  }
  void TearDown() override {
    Opener().Reset();
    HostSession::Instance().Reset();
  }
  static UrlOpener& Opener() { return UrlOpener::Instance(); }
};

TEST_F(UrlOpenerTest, PrintOnlyWritesTheUrlAndCountsItOpened) {
  std::string printed;
  Opener().SetMode(UrlMode::kPrintOnly);
  // The lambda holds a reference to the local string, so the sink must not be called once this
  // test body has ended.
  Opener().SetPrintSink([&](std::string_view text) { printed += text; });
  // No BROWSER is set up here: in print-only mode the opener reports a browser without depending
  // on one.
  EXPECT_TRUE(Opener().IsBrowserAvailable());
  EXPECT_TRUE(Opener().Open("https://www.orvanta.example/zelta-writer/"));
  // Spaces and shell characters are no ground for refusal. Only the leading "-" of the next URL
  // is, and that one reaches neither the sink nor PrintedUrls().
  EXPECT_TRUE(Opener().Open("file:///a b; rm -rf x"));
  EXPECT_FALSE(Opener().Open("-x"));
  // The sink gets a newline after each accepted URL, while PrintedUrls() keeps the bare text.
  EXPECT_EQ(printed, "https://www.orvanta.example/zelta-writer/\nfile:///a b; rm -rf x\n");
  EXPECT_EQ(Opener().PrintedUrls(),
            (std::vector<std::string>{"https://www.orvanta.example/zelta-writer/",
                                      "file:///a b; rm -rf x"}));
  EXPECT_EQ(Opener().Messages(),
            std::vector<std::string>{"refused to open a URL: it starts with \"-\""});
}

// Goes through the function table that plug-ins would call. It answers with the integers 1 and 0
// instead of bool, and refusals end up in the session's diagnostics.
TEST_F(UrlOpenerTest, TheUrlSuiteAnswersThroughTheOpenerAndLogsRefusals) {
  const platform::UrlSuite& suite = UrlSuiteTable();
  Opener().SetMode(UrlMode::kPrintOnly);
  Opener().SetPrintSink([](std::string_view) {});
  EXPECT_EQ(suite.IsBrowserAvailable(), 1);
  EXPECT_EQ(suite.OpenUrl("https://www.orvanta.example/"), 1);
  // Filled to the last byte with no NUL, so the suite has to stop reading at the buffer size by
  // itself.
  char full[kUrlBufferSize];
  std::fill(std::begin(full), std::end(full), 'a');
  EXPECT_EQ(suite.OpenUrl(full), 0);
  EXPECT_EQ(suite.OpenUrl(nullptr), 0);
  EXPECT_EQ(Opener().PrintedUrls(), std::vector<std::string>{"https://www.orvanta.example/"});
  // The accepted URL leaves no entry, so the log holds just the two refusals in call order, each
  // being the opener's own message behind a prefix naming the suite and the function.
  const auto& log = HostSession::Instance().Diagnostics();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "AI URL Suite: OpenUrl: refused to open a URL: it does not fit in 300 bytes");
  EXPECT_EQ(log[1], "AI URL Suite: OpenUrl: refused to open a URL: no URL given");
  // One IsBrowserAvailable and three OpenUrl calls: refused calls are counted too.
  EXPECT_EQ(HostSession::Instance().CallCount(), 4u);
}

#ifndef _WIN32

using zelta::testing::ScopedEnvironment;

// Runs a real child process. Each test has its own folder, named after the test, in which a small
// shell script plays the browser and writes what it was given to the file "received"; the test
// then reads that file back.
class BrowserProgramTest : public UrlOpenerTest {
 protected:
  void SetUp() override {
    UrlOpenerTest::SetUp();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() / (std::string("zelta-urls-") + test->name());
    // Clears what an aborted earlier run may have left, so an old "received" file cannot pass for
    // a new result. A missing folder is no error for remove_all.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    UrlOpenerTest::TearDown();
  }
  // A program that writes how many arguments it got and the first one, then exits with code.
  std::string FakeBrowser(const std::string& name, int code) const {
    const std::filesystem::path program = folder_ / name;
    // The stream is a temporary, so the script is flushed and closed at the end of this statement;
    // a file still open for writing may fail to execute. The script writes the argument count, a
    // newline and the first argument without a final newline, which is why the tests expect "1\n"
    // plus the URL.
    std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > \""
                           << Received().string() << "\"\nexit " << code << "\n";
    // A file created through a stream has no execute permission, so it has to be added before the
    // script can be started.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    return program.string();
  }
  std::filesystem::path Received() const { return folder_ / "received"; }
  // Stream buffer iterators keep whitespace and newlines, so the comparison is byte for byte. If
  // no program ran, the file is missing and the result is empty.
  std::string ReceivedText() const {
    std::ifstream stream(Received());
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
  }

  std::filesystem::path folder_;
};

TEST_F(BrowserProgramTest, TheUrlArrivesAsOneArgumentWithNoShellInBetween) {
  const ScopedEnvironment browser("BROWSER", FakeBrowser("browser", 0));
  EXPECT_TRUE(Opener().IsBrowserAvailable());
  // Through a shell, this would create "pwned" and remove the test's folder.
  const std::string pwned = (folder_ / "pwned").string();
  // The folder's path goes in three times, and the whole must stay under 300 bytes, or Open would
  // refuse the URL before any program runs.
  const std::string url = "file:///tmp/a b/$(touch " + pwned + ")`touch " + pwned + "`; rm -rf \"" +
                          folder_.string() + "\" | cat > out && echo 'x' * ?";
  EXPECT_TRUE(Opener().Open(url.c_str()));
  // A count of 1 shows that the spaces did not split the URL, and the equal text shows that
  // nothing in it was expanded or unquoted.
  EXPECT_EQ(ReceivedText(), "1\n" + url);
  EXPECT_FALSE(std::filesystem::exists(pwned));
  EXPECT_TRUE(Opener().Messages().empty());
}

TEST_F(BrowserProgramTest, APageCountsAsOpenedOnlyWhenTheProgramSucceeds) {
  {
    const ScopedEnvironment browser("BROWSER", FakeBrowser("failing", 3));
    EXPECT_FALSE(Opener().Open("https://www.orvanta.example/"));
    // The script did run and got the URL, so the failure above comes from its exit code alone.
    EXPECT_EQ(ReceivedText(), "1\nhttps://www.orvanta.example/");
  }
  {
    const ScopedEnvironment browser("BROWSER", (folder_ / "missing").string());
    EXPECT_TRUE(Opener().IsBrowserAvailable());  // set is enough to try
    EXPECT_FALSE(Opener().Open("https://www.orvanta.example/"));
  }
  // Both failures add to one list in call order. The assertion stops the test here if an entry is
  // missing, as the next lines index into it.
  ASSERT_EQ(Opener().Messages().size(), 2u);
  EXPECT_NE(Opener().Messages()[0].find("exited with 3"), std::string::npos);
  EXPECT_NE(Opener().Messages()[1].find("cannot start"), std::string::npos);
}

TEST_F(BrowserProgramTest, WithoutBrowserXdgOpenIsFoundOnThePath) {
  const ScopedEnvironment browser("BROWSER", std::nullopt);
  {
    // The only folder searched is the test's own, which holds no xdg-open yet, so an installed one
    // cannot be found.
    const ScopedEnvironment path("PATH", folder_.string());
    EXPECT_FALSE(Opener().IsBrowserAvailable());
    EXPECT_FALSE(Opener().Open("https://www.orvanta.example/"));
  }
  const std::filesystem::path bin = folder_ / "bin";
  std::filesystem::create_directories(bin);
  // FakeBrowser writes into the test's folder, so the script is moved afterwards. It still reports
  // to the same place because the path of "received" inside it is absolute.
  std::filesystem::rename(FakeBrowser("xdg-open", 0), bin / "xdg-open");
  // The first entry does not exist and the second is empty; neither may keep the search from
  // reaching the last.
  const ScopedEnvironment path("PATH", (folder_ / "empty").string() + "::" + bin.string());
  EXPECT_EQ(Opener().BrowserProgram(), (bin / "xdg-open").string());
  EXPECT_TRUE(Opener().IsBrowserAvailable());
  EXPECT_TRUE(Opener().Open("https://www.orvanta.example/x y"));
  EXPECT_EQ(ReceivedText(), "1\nhttps://www.orvanta.example/x y");
}

TEST_F(BrowserProgramTest, OnlyExecutableFilesAreFound) {
  const std::filesystem::path bin = folder_ / "bin";
  std::filesystem::create_directories(bin / "folder-named-tool");
  std::ofstream(bin / "plain") << "not executable\n";
  std::filesystem::permissions(bin / "plain", std::filesystem::perms::owner_read);
  const std::string tool = FakeBrowser("tool", 0);
  // The folder "bin" is searched first but has no "tool", so the search must go on to the second
  // entry.
  const std::string path = bin.string() + ":" + folder_.string();
  EXPECT_EQ(FindProgramOnPath("tool", path), tool);
  EXPECT_EQ(FindProgramOnPath("folder-named-tool", path), std::nullopt);
  // Here the name is already a full path, so it is found even with an empty search path.
  EXPECT_EQ(FindProgramOnPath(tool, ""), tool);
  EXPECT_EQ(FindProgramOnPath("", path), std::nullopt);
  EXPECT_EQ(FindProgramOnPath("plain", path), std::nullopt);
}

#endif

}  // namespace
}  // namespace zelta::host
