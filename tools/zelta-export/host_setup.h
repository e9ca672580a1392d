#pragma once
// The stand-in host as the command line sets it up for one command: its output (see
// host_output.h), the preference store (--prefs FILE, else the host's default file; with
// --default-options its stored values are hidden from the plug-in's reads), and
// whether URLs are opened or only printed (--print-urls). Everything is put back on
// destruction.
#include <iosfwd>

#include "tools/zelta-export/command_line.h"
#include "tools/zelta-export/host_output.h"

namespace zelta::cli {

class HostSetup {
 public:
  HostSetup(const CommandLine& commandLine, std::ostream& out, std::ostream& err);
  HostSetup(const HostSetup&) = delete;
  HostSetup& operator=(const HostSetup&) = delete;
  ~HostSetup();

  HostOutput& Output() { return output_; }

 private:
  HostOutput output_;
};

}  // namespace zelta::cli
