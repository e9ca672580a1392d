/*
 * Starts a program with posix_spawnp, waits for it and reports its exit status, or a reason when
 * there is none; on Windows it only reports that this is unsupported.
 */
#include "host/urls/child_process.h"

#include <cerrno>
#include <cstring>

#ifndef _WIN32
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace zelta::host {

#ifdef _WIN32

std::optional<int> RunProgramAndWait(const std::string&, const std::vector<std::string>&,
                                     std::string* why) {
  if (why != nullptr) *why = "starting programs is not supported on this system";
  return std::nullopt;
}

#else

std::optional<int> RunProgramAndWait(const std::string& program,
                                     const std::vector<std::string>& arguments, std::string* why) {
  // posix_spawnp takes mutable strings.
  std::vector<std::vector<char> > storage;
  storage.reserve(arguments.size() + 1);
  storage.emplace_back(program.begin(), program.end());
  for (const std::string& argument : arguments)
    storage.emplace_back(argument.begin(), argument.end());
  std::vector<char*> argv;
  for (std::vector<char>& text : storage) {
    // The NUL goes in before data() is taken, because push_back may move the buffer and leave argv
    // with a stale pointer.
    text.push_back('\0');
    argv.push_back(text.data());
  }
  // posix_spawnp finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);

  pid_t child = 0;
  // The error number is the return value, not errno, so strerror gets started below.
  const int started =
      ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (started != 0) {
    if (why != nullptr) *why = "cannot start " + program + ": " + std::strerror(started);
    return std::nullopt;
  }
  int status = 0;
  // A signal can interrupt the wait while the child still runs; only other errors end it.
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      if (why != nullptr) *why = "cannot wait for " + program + ": " + std::strerror(errno);
      return std::nullopt;
    }
  }
  if (!WIFEXITED(status)) {
    if (why != nullptr) *why = program + " did not exit normally";
    return std::nullopt;
  }
  // A nonzero status is still a result here; judging it is left to the caller.
  return WEXITSTATUS(status);
}

#endif

}  // namespace zelta::host
