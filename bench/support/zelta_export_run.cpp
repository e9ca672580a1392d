/*
 * Spawns programs as child processes and reports their success as a bool, and keeps the folder
 * their files live in. RunZeltaExport puts its fixed arguments before the caller's and passes the
 * list to RunProgram, which waits for the child to end. The process id in the folder's name keeps
 * benchmark programs running at the same time apart.
 */
#include "bench/support/zelta_export_run.h"

#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <system_error>
#include <utility>

extern char** environ;

namespace zelta::bench {

ScratchFolder::ScratchFolder(const std::string& prefix, const char* fileName,
                             const std::string& content)
    : path_(std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()))) {
  std::filesystem::create_directories(path_);
  std::ofstream(path_ / fileName, std::ios::binary) << content;
}

ScratchFolder::~ScratchFolder() {
  // The overload taking an error code does not throw on a failed removal, which in a destructor
  // would end the program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

bool RunProgram(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  // These pointers lead into the strings of arguments, which must stay unchanged until the spawn.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  // A signal can interrupt the wait while the child still runs, so EINTR means waiting again.
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool RunZeltaExport(const char* program, const char* plugin, const ScratchFolder& scratch,
                    std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {program, "--plugin", plugin, "--prefs", scratch / "preferences"});
  return RunProgram(std::move(arguments));
}

}  // namespace zelta::bench
