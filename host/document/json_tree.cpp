/*
 * Looks up children by walking a container's nodes from the front, so the cost grows with the
 * position.
 */
#include "host/document/json_tree.h"

namespace zelta::host {

const JsonValue* JsonValue::Find(std::string_view key) const {
  for (const JsonMember member : Members())
    if (member.key == key) return &member.value;
  return nullptr;
}

// index must be below the element count. After steps over an element with all it contains.
const JsonValue& JsonValue::At(std::size_t index) const {
  const JsonValue* node = this + 1;
  for (std::size_t i = 0; i < index; ++i) node = node->After();
  return *node;
}

}  // namespace zelta::host
