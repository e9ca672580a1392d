#pragma once
// The host's way into the user's web browser, behind the URL suite.
//
// Open mode: a browser is present when $BROWSER is set and not empty or xdg-open is on PATH
// (on Windows always: the shell opens URLs). A URL is opened by running that program
// directly, argv {program, url}, and waiting for it: the page counts as opened when the
// program exits with 0. $BROWSER is one program name or path, not a command line.
// Print-only mode: a browser is always present, and "opening" a URL writes it, with a
// newline, to the print sink (stdout by default) and records it.
// In both modes URLs that AcceptableUrl refuses are never opened nor printed.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelta::host {

enum class UrlMode { kOpen, kPrintOnly };

using UrlTextSink = std::function<void(std::string_view text)>;

class UrlOpener {
 public:
  UrlOpener(const UrlOpener&) = delete;
  UrlOpener& operator=(const UrlOpener&) = delete;

  static UrlOpener& Instance();

  void SetMode(UrlMode mode) { mode_ = mode; }
  UrlMode Mode() const { return mode_; }
  // An empty sink restores stdout.
  void SetPrintSink(UrlTextSink sink) { printSink_ = std::move(sink); }

  bool IsBrowserAvailable() const;
  // True when the page was opened (or printed).
  bool Open(const char* url);

  // The program that opens URLs here, none when there is none. POSIX only.
  std::optional<std::string> BrowserProgram() const;

  // URLs printed in print-only mode; refusals and failures, for the host's log.
  const std::vector<std::string>& PrintedUrls() const { return printed_; }
  const std::vector<std::string>& Messages() const { return messages_; }

  // Open mode, stdout, nothing printed or reported.
  void Reset();

 private:
  UrlOpener() = default;

  bool OpenInBrowser(const std::string& url);

  UrlMode mode_ = UrlMode::kOpen;
  UrlTextSink printSink_;
  std::vector<std::string> printed_;
  std::vector<std::string> messages_;
};

}  // namespace zelta::host
