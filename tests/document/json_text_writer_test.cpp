// The JSON text writer behind the document writer: escaping, the shortest decimal of a float
// that the host's reader turns back into the very same float, and commas, brackets and
// indentation around nested containers.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/document/json_reader.h"
#include "host/document/json_text_writer.h"

namespace zelta::host {
namespace {

constexpr int kDepth = 16;

std::string Written(JsonLayout layout, void (*write)(JsonTextWriter&)) {
  JsonTextWriter writer(layout);
  write(writer);
  return writer.Text();
}

std::string NumberText(float value) {
  JsonTextWriter writer(JsonLayout::kCompact);
  writer.Number(value);
  return writer.Text();
}

// The float the document loader makes of a number: the host's reader gives a double, which
// becomes a float.
std::optional<float> ReadBack(const std::string& text) {
  const std::optional<JsonTree> tree = ReadJsonTree(text, kDepth, 4);
  if (!tree || !tree->Root().IsNumber()) return std::nullopt;
  return static_cast<float>(tree->Root().NumberValue());
}

TEST(JsonTextWriter, EscapesQuotesBackslashesAndControlCharactersAndPassesUtf8Through) {
  JsonTextWriter writer(JsonLayout::kCompact);
  writer.String("say \"hi\" \\ \b\f\n\r\t\x01\x1f\x7f caf\xC3\xA9 \xF0\x9F\x98\x80");
  EXPECT_EQ(writer.Text(),
            R"("say \"hi\" \\ \b\f\n\r\t\u0001\u001f)" "\x7f caf\xC3\xA9 \xF0\x9F\x98\x80\"");

  // Every byte below 0x20 comes back as itself through both readers.
  std::string controls;
  for (int byte = 0; byte < 0x20; ++byte) controls += static_cast<char>(byte);
  controls += "\"\\/";
  JsonTextWriter all(JsonLayout::kCompact);
  all.String(controls);
  const std::optional<JsonTree> tree = ReadJsonTree(all.Text(), kDepth, 4);
  ASSERT_TRUE(tree.has_value()) << all.Text();
  EXPECT_EQ(tree->Root().StringValue(), controls);
  EXPECT_EQ(nlohmann::json::parse(all.Text()).get<std::string>(), controls);
}

TEST(JsonTextWriter, KeysAreEscapedLikeStrings) {
  EXPECT_EQ(Written(JsonLayout::kCompact,
                    [](JsonTextWriter& out) {
                      out.BeginObject();
                      out.Key("a\"b\n");
                      out.Integer(-7);
                      out.EndObject();
                    }),
            R"({"a\"b\n":-7})");
}

// A float whose shortest decimal, rounded to double and then to float, lands on its
// neighbour. A search of every positive float finds this one alone.
const float kDoubleRoundingFloat = std::bit_cast<float>(std::uint32_t{0x15ae43fd});

TEST(JsonTextWriter, FloatsAreTheirShortestDecimalThatReadsBackExactly) {
  // The guard's case is real: the float's own shortest decimal does not read back.
  {
    char digits[32];
    const std::to_chars_result shortest = std::to_chars(digits, digits + sizeof digits, kDoubleRoundingFloat);
    ASSERT_EQ(std::string(digits, shortest.ptr), "7.038531e-26");
    double read = 0.0;
    std::from_chars(digits, shortest.ptr, read);
    ASSERT_NE(static_cast<float>(read), kDoubleRoundingFloat);
  }
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.1f, "0.1"},
      {1.0f, "1"},
      {-2.5f, "-2.5"},
      {0.0f, "0"},
      {-0.0f, "-0.0"},  // "-0" would read as the integer 0
      {123.456f, "123.456"},
      {16777216.0f, "16777216"},
      {1e-10f, "1e-10"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
      {std::numeric_limits<float>::lowest(), "-3.4028235e+38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
      {kDoubleRoundingFloat, "7.038530691851209e-26"},  // the value as a double
      {-kDoubleRoundingFloat, "-7.038530691851209e-26"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = NumberText(c.value);
    EXPECT_EQ(text, c.text);
    const std::optional<float> back = ReadBack(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(c.value));
  }
}

TEST(JsonTextWriter, FloatsWithoutAJsonNumberAreNull) {
  EXPECT_EQ(NumberText(std::numeric_limits<float>::quiet_NaN()), "null");
  EXPECT_EQ(NumberText(std::numeric_limits<float>::infinity()), "null");
  EXPECT_EQ(NumberText(-std::numeric_limits<float>::infinity()), "null");
}

TEST(JsonTextWriter, FloatsAcrossTheWholeRangeReadBackExactly) {
  // Bit patterns a prime apart reach every exponent, both signs and subnormals.
  std::size_t checked = 0;
  for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 65521) {
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    if (!std::isfinite(value)) continue;
    const std::string text = NumberText(value);
    const std::optional<float> back = ReadBack(text);
    ASSERT_TRUE(back.has_value()) << text;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(value)) << text;
    ++checked;
  }
  EXPECT_GT(checked, 60000u);
}

void NestedValue(JsonTextWriter& out) {
  out.BeginObject();
  out.Key("a");
  out.BeginArray();
  out.Integer(1);
  out.BeginArray();
  out.EndArray();
  out.BeginObject();
  out.EndObject();
  out.Number(0.5f);
  out.EndArray();
  out.Key("b");
  out.BeginObject();
  out.Key("c");
  out.Null();
  out.Key("d");
  out.Boolean(true);
  out.Key("e");
  out.BeginArray();
  out.BeginArray();
  out.Boolean(false);
  out.EndArray();
  out.EndArray();
  out.EndObject();
  out.Key("f");
  out.String("x");
  out.EndObject();
}

TEST(JsonTextWriter, NestedContainersCompact) {
  EXPECT_EQ(Written(JsonLayout::kCompact, NestedValue),
            R"({"a":[1,[],{},0.5],"b":{"c":null,"d":true,"e":[[false]]},"f":"x"})");
}

TEST(JsonTextWriter, NestedContainersIndentedTwoSpacesALevel) {
  EXPECT_EQ(Written(JsonLayout::kIndented, NestedValue), R"({
  "a": [
    1,
    [],
    {},
    0.5
  ],
  "b": {
    "c": null,
    "d": true,
    "e": [
      [
        false
      ]
    ]
  },
  "f": "x"
})");
}

TEST(JsonTextWriter, ClearStartsAnotherValue) {
  JsonTextWriter writer(JsonLayout::kCompact);
  writer.BeginArray();
  writer.Integer(1);
  writer.Clear();
  writer.BeginArray();
  writer.Integer(2);
  writer.EndArray();
  EXPECT_EQ(writer.Text(), "[2]");
}

}  // namespace
}  // namespace zelta::host
