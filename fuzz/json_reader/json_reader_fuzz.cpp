// libFuzzer target: the document loader's JSON reader accepts a text exactly when the
// nlohmann parser (which words the loader's messages) accepts it and finds no key given
// twice, and then holds the same values, with the same number kinds, in no more nodes than
// the scan allowed for.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/document/json_diagnosis.h"
#include "host/document/json_reader.h"
#include "host/document/json_text.h"

namespace {

using nlohmann::json;
using zelta::host::JsonKind;
using zelta::host::JsonValue;

bool SameValue(const JsonValue& ours, const json& theirs) {
  switch (ours.Kind()) {
    case JsonKind::kNull: return theirs.is_null();
    case JsonKind::kBoolean: return theirs.is_boolean() && theirs.get<bool>() == ours.BooleanValue();
    case JsonKind::kSigned:
      return theirs.is_number_integer() && !theirs.is_number_unsigned() &&
             theirs.get<std::int64_t>() == ours.SignedValue();
    case JsonKind::kUnsigned:
      return theirs.is_number_unsigned() && theirs.get<std::uint64_t>() == ours.UnsignedValue();
    case JsonKind::kFloat: {
      if (!theirs.is_number_float()) return false;
      const double value = theirs.get<double>();
      return value == ours.NumberValue() && std::signbit(value) == std::signbit(ours.NumberValue());
    }
    case JsonKind::kString: return theirs.is_string() && theirs.get<std::string>() == ours.StringValue();
    case JsonKind::kArray: {
      if (!theirs.is_array() || theirs.size() != ours.Size()) return false;
      std::size_t i = 0;
      for (const JsonValue& element : ours.Elements())
        if (!SameValue(element, theirs[i++])) return false;
      return true;
    }
    case JsonKind::kObject: {
      if (!theirs.is_object() || theirs.size() != ours.Size()) return false;
      for (const zelta::host::JsonMember member : ours.Members()) {
        const auto found = theirs.find(std::string(member.key));
        if (found == theirs.end() || !SameValue(member.value, *found)) return false;
      }
      return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr int kDepth = 160;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const zelta::host::TextScan scan = zelta::host::ScanJsonText(text, kDepth);
  if (scan.excessNesting) return 0;  // refused before anything reads it
  const std::optional<zelta::host::JsonTree> tree = zelta::host::ReadJsonTree(text, kDepth, scan.nodeBound);
  const bool sound = zelta::host::DiagnoseJsonText(text).empty();
  if (tree.has_value() != sound) std::abort();
  if (!tree) return 0;
  if (tree->NodeCount() > scan.nodeBound) std::abort();
  if (!SameValue(tree->Root(), json::parse(text.begin(), text.end()))) std::abort();
  return 0;
}
