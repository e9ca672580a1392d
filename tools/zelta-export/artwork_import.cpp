/*
 * Turns an SVG, PDF or .ai file into a loaded document by running a separate importer program and
 * reading the JSON it writes. On Windows, or without ZELTA_EXPORT_IMPORTER, a stub answers with an
 * error instead. Otherwise the importer is looked up beside the running executable and started
 * with its output on a pipe, which is copied to the caller's stream until it closes. Only then is
 * the exit status collected and the JSON loaded from a private folder. Failures come back as a
 * null document with an error text, except that a failed pipe or spawn throws.
 */
#include "tools/zelta-export/artwork_import.h"

#include <ostream>

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/core/executable_path.h"
#include "host/core/utf8_path.h"
#include "tools/zelta-export/interrupt_guard.h"
#include "tools/zelta-export/private_folder.h"

extern char** environ;
#endif

namespace zelta::cli {

#if defined(_WIN32) || !defined(ZELTA_EXPORT_IMPORTER)

host::DocumentLoad ImportArtwork(const std::string& inputPath, const std::optional<int>&, std::ostream&) {
  return {nullptr, inputPath + " is an SVG, PDF or .ai file: importing it needs zelta-import, which this build "
                   "does not have"};
}

#else

namespace {

constexpr const char* kImporterName = "zelta-import";

// A name starting with '-' would be read as an option.
std::string AsArgument(const std::string& path) { return path.starts_with("-") ? "./" + path : path; }

// Takes the raw wait status, not an exit code. The -1 that Follow returns when waitpid fails
// matches neither test and gets the last text.
std::string DescribeStatus(int status) {
  if (WIFEXITED(status)) return "zelta-import ended with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "zelta-import was ended by signal " + std::to_string(WTERMSIG(status));
  return "zelta-import ended unexpectedly";
}

class Pipe {
 public:
  Pipe() {
    // Close-on-exec keeps the pipe's own descriptors out of the importer; the copies dup2 makes on
    // 1 and 2 lack the flag and survive.
    if (::pipe2(ends_, O_CLOEXEC) != 0) throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
  }
  ~Pipe() {
    CloseWrite();
    ::close(ends_[0]);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  int Read() const { return ends_[0]; }
  int Write() const { return ends_[1]; }
  void CloseWrite() {
    if (ends_[1] >= 0) ::close(ends_[1]);
    // The -1 marks the end as closed, so the destructor does not close a number that may since
    // have been reused.
    ends_[1] = -1;
  }

 private:
  int ends_[2] = {-1, -1};
};

// Starts the importer with its output and errors on the pipe and no input; its pid.
pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments, const Pipe& messages) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, messages.Write(), 1);
  posix_spawn_file_actions_adddup2(&actions, messages.Write(), 2);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself, so errno is not consulted.
  if (failed != 0) throw std::runtime_error("cannot run " + program + ": " + std::strerror(failed));
  return pid;
}

// Passes the child's messages on until it closes the pipe, stopping it when a signal came;
// its wait status.
int Follow(pid_t child, int messages, std::ostream& err) {
  bool stopped = false;
  char buffer[4096];
  for (;;) {
    // The signal is forwarded once, and reading goes on so that the child's last messages still
    // get through.
    if (!stopped && InterruptGuard::Caught() != 0) {
      ::kill(child, InterruptGuard::Caught());
      stopped = true;
    }
    pollfd wait{messages, POLLIN, 0};
    // The 200 ms limit bounds how long a signal that lands just before the poll goes unnoticed.
    const int ready = ::poll(&wait, 1, 200);
    if (ready == 0 || (ready < 0 && errno == EINTR)) continue;
    if (ready < 0) break;
    const ssize_t got = ::read(messages, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    err.write(buffer, got);
    err.flush();
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

}  // namespace

host::DocumentLoad ImportArtwork(const std::string& inputPath, const std::optional<int>& page, std::ostream& err) {
  const std::string importer = host::PathToUtf8(host::ExecutableDirectory() / kImporterName);
  if (::access(importer.c_str(), X_OK) != 0) {
    return {nullptr, inputPath + " is an SVG, PDF or .ai file: importing it needs zelta-import, which is not at " +
                         importer};
  }
  InterruptGuard interrupts;
  host::DocumentLoad load;
  {
    PrivateFolder folder("zelta-export-");
    const std::string document = host::PathToUtf8(folder.Path() / "document.json");
    std::vector<std::string> arguments{importer, AsArgument(inputPath), "-o", document};
    if (page) arguments.insert(arguments.end(), {"--page", std::to_string(*page)});
    int status = -1;
    {
      Pipe messages;
      const pid_t child = Spawn(importer, arguments, messages);
      // While this process holds a write end, the read in Follow can never report end of file, and
      // the loop would not finish.
      messages.CloseWrite();
      status = Follow(child, messages.Read(), err);
    }
    // Checked before the status, so that an interrupted import is not reported as a failed one.
    // The folder is removed first because a raised signal may end the process without running
    // destructors.
    if (InterruptGuard::Caught() != 0) {
      folder.Remove();
      interrupts.Raise();
    }
    if (status != 0) {
      return {nullptr, "cannot import " + inputPath + ": " + DescribeStatus(status)};
    }
    load = host::LoadDocumentFile(folder.Path() / "document.json");
    if (load.document == nullptr) load.error = "cannot load what zelta-import made of " + inputPath + ": " + load.error;
  }
  // Covers a signal that came during loading; by now the folder's scope has ended.
  interrupts.Raise();
  return load;
}

#endif

}  // namespace zelta::cli
