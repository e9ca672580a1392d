#pragma once
// Typed access to the values of a document file that refuses, with the value's JSON path,
// whatever does not fit: "layers[0].art[2].closed: must be true or false". A refusal is
// thrown as Refusal and ends the load; the loader turns it into its message. Paths are made
// into text only then, so reading a sound document builds no strings.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "host/document/json_path.h"
#include "host/document/json_tree.h"
#include "platform/host_types.h"

namespace zelta::host {

struct Refusal {
  std::string message;
};

[[noreturn]] void Refuse(const JsonPath& path, const std::string& problem);

std::string Quoted(std::string_view text);

// What a key outside the allowed ones means: a typo, or content of a kind the host does not
// hold yet.
enum class ExtraKeys { kUnknown, kNotSupportedYet };

// An object whose keys are all among keys. Of several others the first in byte order is named.
void RequireObject(const JsonValue& value, const JsonPath& path,
                   std::initializer_list<std::string_view> keys,
                   ExtraKeys extra = ExtraKeys::kUnknown, std::string_view kindName = {});

// The member named key of an object, or nullptr.
const JsonValue* Member(const JsonValue& object, std::string_view key);
const JsonValue& Required(const JsonValue& object, std::string_view key, const JsonPath& path);

// A number within low to high.
double Number(const JsonValue& value, const JsonPath& path, double low, double high);
float Float(const JsonValue& value, const JsonPath& path, double low, double high);
float OptionalFloat(const JsonValue& object, std::string_view key, const JsonPath& path,
                    double low, double high, float fallback);
float RequiredFloat(const JsonValue& object, std::string_view key, const JsonPath& path,
                    double low, double high);
// A whole number (written without fraction or exponent) within low to high.
std::int64_t Integer(const JsonValue& value, const JsonPath& path, std::int64_t low,
                     std::int64_t high);

bool Boolean(const JsonValue& value, const JsonPath& path);
bool OptionalBoolean(const JsonValue& object, std::string_view key, const JsonPath& path,
                     bool fallback);

// A string of at most kMaxNameBytes; it points into the parsed text.
std::string_view Text(const JsonValue& value, const JsonPath& path, bool mayBeEmpty);

// A string of at most maxBytes (characters of text art); it points into the parsed text.
std::string_view LongText(const JsonValue& value, const JsonPath& path, std::size_t maxBytes);

// An array of at most maxSize elements; what names them in the message ("layers").
const JsonValue& Array(const JsonValue& value, const JsonPath& path, std::size_t maxSize,
                       std::string_view what);

// [x, y] within the coordinate limits.
platform::HostPoint Point(const JsonValue& value, const JsonPath& path);

}  // namespace zelta::host
