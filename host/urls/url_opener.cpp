/*
 * Sends URLs to the user's browser or, in print-only mode, to a sink. Open checks each URL with
 * AcceptableUrl before the mode matters, then prints it or passes it to the platform's
 * OpenInBrowser. Refusals and failures are collected as messages, and the mode, sink and records
 * live in one shared instance until Reset.
 */
#include "host/urls/url_opener.h"

#include <cstdio>
#include <cstdlib>

#include "host/urls/child_process.h"
#include "host/urls/program_search.h"
#include "host/urls/url_policy.h"

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>
#endif

namespace zelta::host {
namespace {

#ifndef _WIN32
std::optional<std::string> EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  // An empty variable counts as unset, so an empty BROWSER falls through to the PATH search.
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}
#endif

#ifdef _WIN32
std::wstring Widened(const std::string& text) {
  // The first call only measures. The length is passed explicitly, so no NUL is counted;
  // std::wstring supplies its own terminator.
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}
#endif

}  // namespace

UrlOpener& UrlOpener::Instance() {
  static UrlOpener opener;
  return opener;
}

std::optional<std::string> UrlOpener::BrowserProgram() const {
#ifdef _WIN32
  return std::nullopt;
#else
  // Returned without looking for the file; a name that can't be started shows up later as a
  // message from OpenInBrowser.
  if (auto browser = EnvironmentValue("BROWSER")) return browser;
  const auto path = EnvironmentValue("PATH");
  if (!path) return std::nullopt;
  return FindProgramOnPath("xdg-open", *path);
#endif
}

bool UrlOpener::IsBrowserAvailable() const {
  if (mode_ == UrlMode::kPrintOnly) return true;
#ifdef _WIN32
  return true;
#else
  return BrowserProgram().has_value();
#endif
}

bool UrlOpener::Open(const char* url) {
  std::string why;
  const auto accepted = AcceptableUrl(url, &why);
  if (!accepted) {
    messages_.push_back("refused to open a URL: " + why);
    return false;
  }
  // The accepted view points into the caller's buffer, so the text is copied before it is stored
  // or passed on.
  const std::string text(*accepted);
  if (mode_ == UrlMode::kPrintOnly) {
    printed_.push_back(text);
    if (printSink_) {
      printSink_(text + "\n");
    } else {
      std::fprintf(stdout, "%s\n", text.c_str());
      // Makes the line visible at once even when stdout is a pipe or file and therefore buffered.
      std::fflush(stdout);
    }
    return true;
  }
  return OpenInBrowser(text);
}

#ifdef _WIN32

bool UrlOpener::OpenInBrowser(const std::string& url) {
  const std::wstring wide = Widened(url);
  const HINSTANCE result =
      ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  // Values above 32 mean success.
  if (reinterpret_cast<INT_PTR>(result) > 32) return true;
  messages_.push_back("the system could not open " + url);
  return false;
}

#else

bool UrlOpener::OpenInBrowser(const std::string& url) {
  const auto program = BrowserProgram();
  if (!program) {
    messages_.push_back("no browser to open " + url + " ($BROWSER unset, no xdg-open on PATH)");
    return false;
  }
  std::string why;
  // The URL is a single argument, so characters such as "&" or spaces in it reach the program
  // unchanged.
  const auto status = RunProgramAndWait(*program, {url}, &why);
  if (!status) {
    messages_.push_back(why);
    return false;
  }
  // The program did run, but a nonzero exit means the page doesn't count as opened.
  if (*status != 0) {
    messages_.push_back(*program + " exited with " + std::to_string(*status) + " for " + url);
    return false;
  }
  return true;
}

#endif

void UrlOpener::Reset() {
  mode_ = UrlMode::kOpen;
  // An empty sink makes Open write to stdout again.
  printSink_ = nullptr;
  printed_.clear();
  messages_.clear();
}

}  // namespace zelta::host
