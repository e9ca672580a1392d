#include "tools/zelta-export/interrupt_guard.h"

#ifndef _WIN32
#include <signal.h>

namespace zelta::cli {
namespace {

constexpr int kSignals[3] = {SIGINT, SIGTERM, SIGHUP};
volatile std::sig_atomic_t caught = 0;

void Note(int signal) { caught = signal; }

}  // namespace

InterruptGuard::InterruptGuard() {
  caught = 0;
  struct sigaction action {};
  action.sa_handler = Note;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a waiting call returns, and the run looks
  for (int index = 0; index < 3; ++index) {
    sigaction(kSignals[index], nullptr, &old_[index]);
    // A signal the program was started to ignore stays ignored.
    if (old_[index].sa_handler != SIG_IGN) sigaction(kSignals[index], &action, nullptr);
  }
}

InterruptGuard::~InterruptGuard() { Restore(); }

int InterruptGuard::Caught() { return caught; }

void InterruptGuard::Restore() {
  if (restored_) return;
  restored_ = true;
  for (int index = 0; index < 3; ++index) sigaction(kSignals[index], &old_[index], nullptr);
}

void InterruptGuard::Raise() {
  const int signal = caught;
  Restore();
  if (signal != 0) ::raise(signal);
}

}  // namespace zelta::cli
#endif
