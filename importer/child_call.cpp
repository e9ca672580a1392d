/*
 * Runs a function in a forked child and brings the strings it returns back over a pipe. The child
 * packs them into one byte string, writes it and leaves with a status that tells how the work
 * went. The parent reads to the end of the pipe, then waits for the child, and unpacks the strings
 * only if the status reports success. Reading has to come before waiting: a result larger than the
 * pipe holds would otherwise block the child in its write while the parent waits for it to end.
 */
#include "importer/child_call.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <new>

namespace zelta::importer {
namespace {

constexpr int kExitReturned = 0;
constexpr int kExitThrew = 3;
constexpr int kExitOutOfMemory = 4;
constexpr int kExitUnwritten = 5;

// Each string: its length in 8 bytes, least significant first, then its bytes.
void AppendFrame(std::string& out, const std::string& value) {
  std::uint64_t length = value.size();
  for (int index = 0; index < 8; ++index) {
    // A length of 300 (0x12C) goes out as 0x2C, 0x01 and six zero bytes.
    out.push_back(static_cast<char>(length & 0xFFu));
    length >>= 8;
  }
  out += value;
}

// Input of no bytes is a valid result of no strings. On false, values may already hold the frames
// before the broken one.
bool ReadFrames(const std::string& in, std::vector<std::string>* values) {
  std::size_t at = 0;
  while (at < in.size()) {
    if (in.size() - at < 8) return false;
    std::uint64_t length = 0;
    for (int index = 7; index >= 0; --index) length = (length << 8) | static_cast<unsigned char>(in[at + static_cast<std::size_t>(index)]);
    at += 8;
    // Held against what is left, since at + length could wrap round for a huge length.
    if (length > in.size() - at) return false;
    values->push_back(in.substr(at, static_cast<std::size_t>(length)));
    at += static_cast<std::size_t>(length);
  }
  return true;
}

bool WriteAll(int descriptor, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    // One write may take only part of the bytes; the next goes on from there.
    const ssize_t step = write(descriptor, bytes.data() + written, bytes.size() - written);
    if (step < 0 && errno == EINTR) continue;
    if (step <= 0) return false;
    written += static_cast<std::size_t>(step);
  }
  return true;
}

[[noreturn]] void RunChild(int descriptor, const std::function<std::vector<std::string>()>& work,
                           unsigned cpuSeconds) {
  // The soft limit raises SIGXCPU; should the child outlive that, the hard limit a second later
  // kills it.
  const rlimit limit{cpuSeconds, cpuSeconds + 1};
  setrlimit(RLIMIT_CPU, &limit);
  int status = kExitReturned;
  try {
    std::string out;
    for (const std::string& value : work()) AppendFrame(out, value);
    if (!WriteAll(descriptor, out)) status = kExitUnwritten;
  } catch (const std::bad_alloc&) {
    status = kExitOutOfMemory;
  } catch (...) {
    status = kExitThrew;
  }
  // No exit handlers: they belong to the parent.
  _exit(status);
}

std::string HowItEnded(int status, unsigned cpuSeconds) {
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    if (signal == SIGXCPU || signal == SIGKILL) {
      return "it used more than " + std::to_string(cpuSeconds) + " seconds of processor time";
    }
    const char* name = strsignal(signal);
    return "it ended by signal " + std::to_string(signal) + (name != nullptr ? std::string(" (") + name + ")" : "");
  }
  if (WIFEXITED(status)) {
    switch (WEXITSTATUS(status)) {
      case kExitOutOfMemory:
        return "it ran out of memory";
      case kExitUnwritten:
        return "its result could not be passed on";
      default:
        return "it failed (status " + std::to_string(WEXITSTATUS(status)) + ")";
    }
  }
  return "it ended unexpectedly";
}

}  // namespace

std::variant<std::vector<std::string>, std::string> CallInChildProcess(
    const std::function<std::vector<std::string>()>& work, unsigned cpuSeconds) {
  using Result = std::variant<std::vector<std::string>, std::string>;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return Result(std::in_place_index<1>, std::string("no pipe: ") + std::strerror(errno));
  const pid_t child = fork();
  if (child < 0) {
    const int error = errno;
    close(ends[0]);
    close(ends[1]);
    return Result(std::in_place_index<1>, std::string("no child process: ") + std::strerror(error));
  }
  if (child == 0) {
    close(ends[0]);
    RunChild(ends[1], work, cpuSeconds);
  }
  // While the parent keeps its own copy of the write end open, the reads below cannot come to the
  // end of the pipe.
  close(ends[1]);
  std::string received;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t step = read(ends[0], buffer, sizeof buffer);
    if (step < 0 && errno == EINTR) continue;
    if (step <= 0) break;
    received.append(buffer, static_cast<std::size_t>(step));
  }
  close(ends[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return Result(std::in_place_index<1>, std::string("the child was lost: ") + std::strerror(errno));
  }
  // Checked before the frames, so that a write that failed halfway gets its own message, not the
  // one for a cut result.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != kExitReturned) {
    return Result(std::in_place_index<1>, HowItEnded(status, cpuSeconds));
  }
  std::vector<std::string> values;
  if (!ReadFrames(received, &values)) return Result(std::in_place_index<1>, std::string("its result was cut short"));
  return Result(std::in_place_index<0>, std::move(values));
}

}  // namespace zelta::importer
