// The JSON reader behind the document loader: it accepts and refuses the texts the nlohmann
// parser (which words the messages) accepts and refuses, gives the same values with the same
// number kinds, refuses a key given twice however it is spelt, and tells the diagnosis apart.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/document/json_diagnosis.h"
#include "host/document/json_reader.h"
#include "host/document/json_text.h"

namespace zelta::host {
namespace {

using nlohmann::json;

constexpr int kDepth = 160;

json ToJson(const JsonValue& value) {
  switch (value.Kind()) {
    case JsonKind::kNull: return nullptr;
    case JsonKind::kBoolean: return value.BooleanValue();
    case JsonKind::kSigned: return value.SignedValue();
    case JsonKind::kUnsigned: return value.UnsignedValue();
    case JsonKind::kFloat: return value.NumberValue();
    case JsonKind::kString: return std::string(value.StringValue());
    case JsonKind::kArray: {
      json array = json::array();
      for (const JsonValue& element : value.Elements()) array.push_back(ToJson(element));
      EXPECT_EQ(array.size(), value.Size());
      return array;
    }
    case JsonKind::kObject: {
      json object = json::object();
      for (const JsonMember member : value.Members()) object[std::string(member.key)] = ToJson(member.value);
      EXPECT_EQ(object.size(), value.Size());
      return object;
    }
  }
  return nullptr;
}

// Equal texts, and equal kinds for every scalar (signed, unsigned and floating numbers).
void ExpectSameValues(const json& ours, const json& theirs) {
  EXPECT_EQ(ours.dump(), theirs.dump());
  const json flatOurs = ours.flatten();
  const json flatTheirs = theirs.flatten();
  for (const auto& [pointer, value] : flatTheirs.items()) {
    ASSERT_TRUE(flatOurs.contains(pointer)) << pointer;
    EXPECT_EQ(flatOurs.at(pointer).type(), value.type()) << pointer;
  }
}

std::string ObjectWithKeys(int count, std::string_view last) {
  std::string text = "{";
  for (int i = 0; i < count; ++i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
  return text + "\"" + std::string(last) + "\": true}";
}

TEST(JsonReader, ReadsWhatTheReferenceParserReadsWithTheSameValues) {
  const std::vector<std::string> texts = {
      "{}", " [ ] ", "null", "\t\r\n {\n\"a\"\t:\r1 } \n",
      "\xEF\xBB\xBF{\"after a byte order mark\": 1}",
      R"({"a": [{"b": [[], {}]}, null, true, false], "c": {"d": "e"}})",
      R"([0, -0, 7, -7, 9223372036854775807, 9223372036854775808, 18446744073709551615,
          18446744073709551616, -9223372036854775808, -9223372036854775809])",
      R"([1.5, -0.0, 0.1, 1e2, 1E+2, 2e-2, 123.456e-7, 800000.5, 1.7976931348623157e308,
          4.9e-324, 2.4703282292062328e-324, 1e-400, -1e-400, 0.0e999])",
      "[0." + std::string(400, '0') + "1, 1" + std::string(300, '0') + "]",
      // The parser reads a NUL byte between tokens as the end of the text.
      std::string("[1] \0 anything", 15),
      R"(["", "a\"b", "\\\/\b\f\n\r\t", "\u0000x", "\u00e9\u20AC\ud83d\ude00", "\u006bind"])",
      "[\"\x7F \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xED\x9F\xBF \xEE\x80\x80 \xF4\x8F\xBF\xBF\"]",
      ObjectWithKeys(40, "last"),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 80));
    const TextScan scan = ScanJsonText(text, kDepth);
    const std::optional<JsonTree> tree = ReadJsonTree(text, kDepth, scan.nodeBound);
    ASSERT_TRUE(tree.has_value());
    EXPECT_LE(tree->NodeCount(), scan.nodeBound);
    ExpectSameValues(ToJson(tree->Root()), json::parse(text));
    EXPECT_EQ(DiagnoseJsonText(text), "");
  }
  // A bound that is too small only costs room.
  const std::optional<JsonTree> unbounded = ReadJsonTree("[[1, 2], {\"a\": [3]}]", kDepth, 0);
  ASSERT_TRUE(unbounded.has_value());
  EXPECT_EQ(ToJson(unbounded->Root()).dump(), "[[1,2],{\"a\":[3]}]");
}

TEST(JsonReader, RefusesWhatTheReferenceParserRefuses) {
  const std::vector<std::string> texts = {
      " ", "\xEF\xBB\xBF", "\xEF\xBB[]", "\xEF[]", "{", "[1,]", "[,1]", "{\"a\" 1}", "{\"a\":1,}",
      "{1:2}", "[1 2]", "[1] x", "[1]]", "01", "-", "-a", "1.", ".5", "1e", "1e+", "+1", "0x10",
      "NaN", "[Infinity]", "tru", "[nul]", "[truex]", std::string("\0", 1),
      std::string("[\0]", 3), std::string("[1,\0]", 5), "\"abc", "\"a\x01\"", "\"a\nb\"", "\"\\x\"", "\"\\u12\"",
      "\"\\u12G4\"", "\"\\ud800\"", "\"\\ud800\\u0041\"", "\"\\ud800x\"", "\"\\udc00\"",
      "\"\\", "\"\x80\"", "\"\xC0\x80\"", "\"\xC1\xBF\"", "\"\xE0\x80\x80\"", "\"\xED\xA0\x80\"",
      "\"\xF0\x80\x80\x80\"", "\"\xF4\x90\x80\x80\"", "\"\xF5\x80\x80\x80\"", "\"\xC3\"",
      "\"\xE2\x82\"", "\"\xFF\"", "\"\xC3\xA9\xA9\"", "1e309", "[-1e999]", "[1.8e308]",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(json(text).dump(-1, ' ', false, json::error_handler_t::replace));
    EXPECT_FALSE(json::accept(text));
    EXPECT_FALSE(ReadJsonTree(text, kDepth, 0).has_value());
    EXPECT_NE(DiagnoseJsonText(text), "");
  }
}

TEST(JsonReader, RefusesKeysGivenTwiceAndTheDiagnosisNamesTheObject) {
  struct Case {
    std::string text;
    const char* message;
  };
  const std::vector<Case> cases = {
      {R"({"a": 1, "a": 2})", "document: duplicate key \"a\""},
      {R"({"layers": [{"art": [{"kind": "path", "\u006bind": "path"}]}]})",
       "layers[0].art[0]: duplicate key \"kind\""},
      {"[{}, " + ObjectWithKeys(40, "k3") + "]", "[1]: duplicate key \"k3\""},
      {"{\"x\": " + ObjectWithKeys(10, "k9") + "}", "x: duplicate key \"k9\""},
      // The first fault in the text counts: here the key given twice ...
      {R"({"a": {"b": 1, "b": 2}, "c": [1,]})", "a: duplicate key \"b\""},
      // ... and here the syntax error before it.
      {R"({"c": [1,], "a": {"b": 1, "b": 2}})", "line 1, column 10: syntax error"},
  };
  for (const Case& refused : cases) {
    SCOPED_TRACE(refused.text.substr(0, 80));
    EXPECT_FALSE(ReadJsonTree(refused.text, kDepth, 0).has_value());
    const JsonParse parse = ParseJsonText(refused.text, kDepth);
    EXPECT_TRUE(parse.tree.Empty());
    EXPECT_EQ(parse.error.find(refused.message), 0u) << parse.error;
  }
}

TEST(JsonReader, RefusesNestingBeyondItsDepth) {
  EXPECT_TRUE(ReadJsonTree("[{\"a\": []}]", 3, 0).has_value());
  EXPECT_FALSE(ReadJsonTree("[{\"a\": []}]", 2, 0).has_value());
  EXPECT_FALSE(ReadJsonTree("[{\"a\": {}}]", 2, 0).has_value());
  EXPECT_EQ(ScanJsonText("[\"[[[\", [[]]]", 2).excessNesting, 9u);
  EXPECT_EQ(ScanJsonText("[\"\\\"[[[\", [[]]]", 3).excessNesting, std::nullopt);
}

// The scan's bound decides the room the reader takes at once: text that is all separators
// must not make it take more than a sound text of that length could fill.
TEST(JsonReader, ScanBoundsTheNodesByTheLengthOfTheText) {
  EXPECT_EQ(ScanJsonText(std::string(1000, ':'), kDepth).nodeBound, 500u);
  EXPECT_EQ(ScanJsonText(std::string(1000, ','), kDepth).nodeBound, 500u);
  std::string ones = "[1";
  for (int i = 0; i < 499; ++i) ones += ",1";
  ones += "]";  // 1001 bytes holding 501 nodes, as many as any text of that length can
  const TextScan scan = ScanJsonText(ones, kDepth);
  const std::optional<JsonTree> tree = ReadJsonTree(ones, kDepth, scan.nodeBound);
  ASSERT_TRUE(tree.has_value());
  EXPECT_EQ(tree->NodeCount(), scan.nodeBound);
}

}  // namespace
}  // namespace zelta::host
