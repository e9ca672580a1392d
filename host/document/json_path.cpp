/*
 * Turns a chain of links into text: the links lead from the value up to the document, so they are
 * gathered first and then written in reverse.
 */
#include "host/document/json_path.h"

#include <vector>

namespace zelta::host {

std::string JsonPath::Text() const {
  std::vector<const JsonPath*> links;
  for (const JsonPath* link = this; link->parent_ != nullptr; link = link->parent_)
    links.push_back(link);
  std::string text;
  for (auto link = links.rbegin(); link != links.rend(); ++link) {
    if ((*link)->isIndex_) {
      text += "[" + std::to_string((*link)->index_) + "]";
    } else {
      if (!text.empty()) text += ".";
      text += (*link)->key_;
    }
  }
  return text.empty() ? "document" : text;
}

}  // namespace zelta::host
