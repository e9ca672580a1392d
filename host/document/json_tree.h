#pragma once
// A JSON text held compactly for the document loader: one 16-byte node per value (and per
// key), laid out depth first, so that a container's elements follow it directly and each
// container knows how many nodes it spans. Numbers are converted once, while reading, and
// keep the distinction JSON readers make between signed, unsigned and floating values.
// Strings without escapes point into the text, so the text must outlive the tree.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace zelta::host {

enum class JsonKind : std::uint8_t {
  kNull,
  kBoolean,
  kSigned,    // a negative whole number within 64 bits
  kUnsigned,  // a non-negative whole number within 64 bits
  kFloat,     // a number with a fraction or an exponent, or a whole number beyond 64 bits
  kString,
  kArray,
  kObject,
};

class JsonValue;

struct JsonMember {
  std::string_view key;
  const JsonValue& value;
};

class JsonValue {
 public:
  static JsonValue Null() { return JsonValue(JsonKind::kNull); }
  static JsonValue Boolean(bool value) {
    JsonValue node(JsonKind::kBoolean);
    node.boolean_ = value;
    return node;
  }
  static JsonValue Signed(std::int64_t value) {
    JsonValue node(JsonKind::kSigned);
    node.signed_ = value;
    return node;
  }
  static JsonValue Unsigned(std::uint64_t value) {
    JsonValue node(JsonKind::kUnsigned);
    node.unsigned_ = value;
    return node;
  }
  static JsonValue Float(double value) {
    JsonValue node(JsonKind::kFloat);
    node.float_ = value;
    return node;
  }
  static JsonValue String(const char* text, std::uint32_t size) {
    JsonValue node(JsonKind::kString);
    node.text_ = text;
    node.size_ = size;
    return node;
  }
  // An array or an object; Close gives it its size (elements or members) and the nodes it
  // spans, itself included.
  static JsonValue Container(JsonKind kind) { return JsonValue(kind); }
  void Close(std::uint32_t size, std::uint32_t span) {
    size_ = size;
    span_ = span;
  }

  JsonKind Kind() const { return kind_; }
  bool IsNull() const { return kind_ == JsonKind::kNull; }
  bool IsBoolean() const { return kind_ == JsonKind::kBoolean; }
  bool IsNumber() const {
    return kind_ == JsonKind::kSigned || kind_ == JsonKind::kUnsigned || kind_ == JsonKind::kFloat;
  }
  bool IsInteger() const { return kind_ == JsonKind::kSigned || kind_ == JsonKind::kUnsigned; }
  bool IsUnsigned() const { return kind_ == JsonKind::kUnsigned; }
  bool IsString() const { return kind_ == JsonKind::kString; }
  bool IsArray() const { return kind_ == JsonKind::kArray; }
  bool IsObject() const { return kind_ == JsonKind::kObject; }

  // Each answers for its own kind only.
  bool BooleanValue() const { return boolean_; }
  std::int64_t SignedValue() const { return signed_; }
  std::uint64_t UnsignedValue() const { return unsigned_; }
  // Any number, as a double.
  double NumberValue() const {
    switch (kind_) {
      case JsonKind::kSigned: return static_cast<double>(signed_);
      case JsonKind::kUnsigned: return static_cast<double>(unsigned_);
      default: return float_;
    }
  }
  std::string_view StringValue() const { return {text_, size_}; }

  // Elements of an array, members of an object; 0 for other values.
  std::size_t Size() const { return IsArray() || IsObject() ? size_ : 0; }
  bool Empty() const { return Size() == 0; }
  // The member named key of an object, or nullptr. Walks the members.
  const JsonValue* Find(std::string_view key) const;
  // Walks from the first element: for the few elements of a point or a matrix. Loops over
  // an array go through Elements(). index < Size().
  const JsonValue& At(std::size_t index) const;

  class ElementIterator {
   public:
    explicit ElementIterator(const JsonValue* node) : node_(node) {}
    const JsonValue& operator*() const { return *node_; }
    ElementIterator& operator++() {
      node_ = node_->After();
      return *this;
    }
    bool operator==(const ElementIterator&) const = default;

   private:
    const JsonValue* node_;
  };
  class MemberIterator {
   public:
    explicit MemberIterator(const JsonValue* key) : key_(key) {}
    JsonMember operator*() const { return {key_->StringValue(), key_[1]}; }
    MemberIterator& operator++() {
      key_ = key_[1].After();
      return *this;
    }
    bool operator==(const MemberIterator&) const = default;

   private:
    const JsonValue* key_;
  };
  template <typename Iterator>
  struct Range {
    Iterator first;
    Iterator last;
    Iterator begin() const { return first; }
    Iterator end() const { return last; }
  };
  // An array's elements, in order; none for other values.
  Range<ElementIterator> Elements() const {
    return {ElementIterator(IsArray() ? this + 1 : After()), ElementIterator(After())};
  }
  // An object's members, in the order of the text; none for other values.
  Range<MemberIterator> Members() const {
    return {MemberIterator(IsObject() ? this + 1 : After()), MemberIterator(After())};
  }

  // The node after this value and everything inside it.
  const JsonValue* After() const {
    return this + (kind_ == JsonKind::kArray || kind_ == JsonKind::kObject ? span_ : 1);
  }

 private:
  explicit JsonValue(JsonKind kind) : kind_(kind) {}

  JsonKind kind_;
  std::uint32_t size_ = 0;  // strings: bytes; arrays: elements; objects: members
  union {
    bool boolean_;
    std::int64_t signed_;
    std::uint64_t unsigned_;
    double float_;
    const char* text_;
    std::uint32_t span_ = 1;  // containers
  };
};

static_assert(sizeof(JsonValue) <= 16);

// The nodes of one text, the root first.
class JsonTree {
 public:
  JsonTree() = default;
  JsonTree(std::vector<JsonValue> nodes, std::vector<std::unique_ptr<char[]>> decodedStrings)
      : nodes_(std::move(nodes)), decodedStrings_(std::move(decodedStrings)) {}

  bool Empty() const { return nodes_.empty(); }
  const JsonValue& Root() const { return nodes_.front(); }  // the tree is not empty
  std::size_t NodeCount() const { return nodes_.size(); }

 private:
  std::vector<JsonValue> nodes_;
  // Strings with escapes, decoded; nodes point into them. Each stays where it is when the
  // tree moves.
  std::vector<std::unique_ptr<char[]>> decodedStrings_;
};

}  // namespace zelta::host
