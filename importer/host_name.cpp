/*
 * Cuts a name over the byte limit, stepping back from the limit past UTF-8 continuation bytes so
 * no character is split.
 */
#include "importer/host_name.h"

#include "host/document/document_limits.h"

namespace zelta::importer {

std::string HostName(std::string name) {
  if (name.size() > host::kMaxNameBytes) {
    std::size_t end = host::kMaxNameBytes;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;  // whole characters
    name.resize(end);
  }
  return name;
}

}  // namespace zelta::importer
