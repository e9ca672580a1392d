/*
 * Reads typed values out of a parsed JSON tree and throws Refusal at the first one that does not
 * fit. The readers test the type before they take the value, then its range or size, and hand back
 * a plain value or a view. The optional readers use their fallback only when the key is absent; a
 * member that is present but wrong is still refused. Callers pass the path of the object, and the
 * readers by key extend it for the member they read.
 */
#include "host/document/json_access.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

#include "host/document/document_limits.h"

namespace zelta::host {
namespace {

// Whole numbers in full ("800000"), others as the shortest decimal that reads back.
std::string NumberText(double value) {
  // The bound keeps the cast within 64 bits and sends infinities to the other branch. So 800000.0
  // prints as 800000, and 1e20 as 1e+20.
  if (std::floor(value) == value && std::fabs(value) < 1e15)
    return std::to_string(static_cast<std::int64_t>(value));
  char text[64];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
  return written.ec == std::errc{} ? std::string(text, written.ptr) : std::string("?");
}

}  // namespace

void Refuse(const JsonPath& path, const std::string& problem) {
  throw Refusal{path.Text() + ": " + problem};
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

void RequireObject(const JsonValue& value, const JsonPath& path,
                   std::initializer_list<std::string_view> keys, ExtraKeys extra,
                   std::string_view kindName) {
  if (!value.IsObject()) Refuse(path, "must be an object");
  std::optional<std::string_view> firstExtra;
  // All members are visited, without stopping at the first stranger, so the message does not
  // depend on their order in the file: extra keys "zeta" and "beta" report "beta" either way.
  for (const JsonMember member : value.Members()) {
    bool known = false;
    for (std::string_view key : keys) known = known || key == member.key;
    if (!known && (!firstExtra || member.key < *firstExtra)) firstExtra = member.key;
  }
  if (!firstExtra) return;
  if (extra == ExtraKeys::kNotSupportedYet)
    Refuse(path, Quoted(*firstExtra) + " of " + std::string(kindName) + " art is not supported yet");
  Refuse(path, "unknown key " + Quoted(*firstExtra));
}

const JsonValue* Member(const JsonValue& object, std::string_view key) { return object.Find(key); }

const JsonValue& Required(const JsonValue& object, std::string_view key, const JsonPath& path) {
  const JsonValue* member = Member(object, key);
  // Refuse does not return, so the pointer is not null at the dereference below.
  if (member == nullptr) Refuse(path, "missing key " + Quoted(key));
  return *member;
}

double Number(const JsonValue& value, const JsonPath& path, double low, double high) {
  if (!value.IsNumber()) Refuse(path, "must be a number");
  const double number = value.NumberValue();
  // NaN would slip through the range test, as both of its comparisons are false for it.
  if (!std::isfinite(number)) Refuse(path, "must be a finite number");
  if (number < low || number > high)
    Refuse(path, "out of range: " + NumberText(number) + " is not within " + NumberText(low) +
                     " to " + NumberText(high));
  return number;
}

// The range is tested in double before narrowing, so a value just above high is refused even if it
// would round to high as a float.
float Float(const JsonValue& value, const JsonPath& path, double low, double high) {
  return static_cast<float>(Number(value, path, low, high));
}

float OptionalFloat(const JsonValue& object, std::string_view key, const JsonPath& path,
                    double low, double high, float fallback) {
  const JsonValue* member = Member(object, key);
  return member == nullptr ? fallback : Float(*member, path.Key(key), low, high);
}

float RequiredFloat(const JsonValue& object, std::string_view key, const JsonPath& path,
                    double low, double high) {
  // A missing key is reported at the object's path, a bad value at the member's own path.
  return Float(Required(object, key, path), path.Key(key), low, high);
}

std::int64_t Integer(const JsonValue& value, const JsonPath& path, std::int64_t low,
                     std::int64_t high) {
  if (!value.IsInteger()) Refuse(path, "must be an integer");
  // Compared before the cast, because a value beyond the signed range would turn negative:
  // 18446744073709551615 would become -1 and could pass a range that includes -1.
  if (value.IsUnsigned() && value.UnsignedValue() > static_cast<std::uint64_t>(high))
    Refuse(path, "out of range: " + std::to_string(value.UnsignedValue()) + " is not within " +
                     std::to_string(low) + " to " + std::to_string(high));
  const std::int64_t number = value.IsUnsigned() ? static_cast<std::int64_t>(value.UnsignedValue())
                                                 : value.SignedValue();
  if (number < low || number > high)
    Refuse(path, "out of range: " + std::to_string(number) + " is not within " +
                     std::to_string(low) + " to " + std::to_string(high));
  return number;
}

bool Boolean(const JsonValue& value, const JsonPath& path) {
  if (!value.IsBoolean()) Refuse(path, "must be true or false");
  return value.BooleanValue();
}

bool OptionalBoolean(const JsonValue& object, std::string_view key, const JsonPath& path,
                     bool fallback) {
  const JsonValue* member = Member(object, key);
  return member == nullptr ? fallback : Boolean(*member, path.Key(key));
}

std::string_view Text(const JsonValue& value, const JsonPath& path, bool mayBeEmpty) {
  if (!value.IsString()) Refuse(path, "must be a string");
  const std::string_view text = value.StringValue();
  if (text.empty() && !mayBeEmpty) Refuse(path, "must not be empty");
  // The limit counts bytes, not characters, so a letter that takes two bytes in UTF-8 counts
  // twice.
  if (text.size() > kMaxNameBytes)
    Refuse(path, "longer than " + std::to_string(kMaxNameBytes) + " bytes");
  return text;
}

// Unlike Text, this accepts an empty string and leaves the limit to the caller.
std::string_view LongText(const JsonValue& value, const JsonPath& path, std::size_t maxBytes) {
  if (!value.IsString()) Refuse(path, "must be a string");
  const std::string_view text = value.StringValue();
  if (text.size() > maxBytes) Refuse(path, "longer than " + std::to_string(maxBytes) + " bytes");
  return text;
}

// Only the array and its size are checked; the elements are left to the caller. The same value
// comes back, so the call can stand directly in a loop's head.
const JsonValue& Array(const JsonValue& value, const JsonPath& path, std::size_t maxSize,
                       std::string_view what) {
  if (!value.IsArray()) Refuse(path, "must be an array");
  if (value.Size() > maxSize)
    Refuse(path, "more than " + std::to_string(maxSize) + " " + std::string(what));
  return value;
}

platform::HostPoint Point(const JsonValue& value, const JsonPath& path) {
  // The size must be known to be 2 before At(0) and After() are used, since the second element is
  // dereferenced without a test of its own.
  if (!value.IsArray() || value.Size() != 2) Refuse(path, "must be an array [x, y]");
  const JsonValue& x = value.At(0);
  return {Float(x, path.Index(0), -kMaxCoordinate, kMaxCoordinate),
          Float(*x.After(), path.Index(1), -kMaxCoordinate, kMaxCoordinate)};
}

}  // namespace zelta::host
