#pragma once
// Where a value sits in a document file, for messages: "layers[1].art[3].style". A path is a
// chain of small links on the stack, each naming the link it extends; its text is made only
// when a message needs it, so reading a value costs no string.
//
// A link must not outlive the link it extends. Keep paths as locals and parameters; a path
// cannot be extended from a temporary (path.Key("a").Key("b") does not compile), so a stored
// path never names a link that is gone.
#include <cstddef>
#include <string>
#include <string_view>

namespace zelta::host {

class JsonPath {
 public:
  JsonPath() = default;  // the document itself

  // key must live as long as the path: a literal, or a key of the parsed text.
  JsonPath Key(std::string_view key) const& { return JsonPath(this, key, 0, false); }
  JsonPath Index(std::size_t index) const& { return JsonPath(this, {}, index, true); }
  JsonPath Key(std::string_view) const&& = delete;
  JsonPath Index(std::size_t) const&& = delete;

  // "layers[0].art[2].segments[1][0]"; "document" for the document itself.
  std::string Text() const;

 private:
  JsonPath(const JsonPath* parent, std::string_view key, std::size_t index, bool isIndex)
      : parent_(parent), key_(key), index_(index), isIndex_(isIndex) {}

  const JsonPath* parent_ = nullptr;
  std::string_view key_;
  std::size_t index_ = 0;
  bool isIndex_ = false;
};

}  // namespace zelta::host
