/*
 * Turns the written form of a user action into a UserAction, and turns one back into readable
 * text. ParseUserAction matches the prefix, passes the number to ParseId and builds its result
 * with Click, SetCheck or Choose. DescribeUserAction writes a different form from the one parsed,
 * so its output cannot be fed back in.
 */
#include "host/dialogs/user_action.h"

#include <charconv>
#include <utility>

namespace zelta::host {
namespace {

std::optional<std::int32_t> ParseId(std::string_view text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The number has to fill the whole text: for "12x" parsing stops before the end, and a value
  // outside 32 bits sets error. Both give none, as does a leading plus sign or space.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

UserAction Click(std::int32_t itemId) { return {UserAction::Kind::kClick, itemId, false, {}}; }

UserAction SetCheck(std::int32_t itemId, bool checked) {
  return {UserAction::Kind::kSetCheck, itemId, checked, {}};
}

UserAction Choose(std::int32_t itemId, std::string entryText) {
  return {UserAction::Kind::kChoose, itemId, false, std::move(entryText)};
}

UserAction Choose(std::int32_t itemId, std::int32_t entryId) {
  return {UserAction::Kind::kChoose, itemId, false, entryId};
}

std::optional<UserAction> ParseUserAction(std::string_view text) {
  constexpr std::string_view kClickPrefix = "click:";
  constexpr std::string_view kCheckPrefix = "check:";
  constexpr std::string_view kUncheckPrefix = "uncheck:";
  constexpr std::string_view kChoosePrefix = "choose:";
  for (const std::string_view prefix : {kClickPrefix, kCheckPrefix, kUncheckPrefix}) {
    if (!text.starts_with(prefix)) continue;
    const auto id = ParseId(text.substr(prefix.size()));
    if (!id) return std::nullopt;
    if (prefix == kClickPrefix) return Click(*id);
    return SetCheck(*id, prefix == kCheckPrefix);
  }
  if (!text.starts_with(kChoosePrefix)) return std::nullopt;
  const std::string_view rest = text.substr(kChoosePrefix.size());
  // Only the first colon splits, so "choose:7:A:B" gives item 7 and the text "A:B".
  const std::size_t colon = rest.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto id = ParseId(rest.substr(0, colon));
  if (!id) return std::nullopt;
  const std::string_view entry = rest.substr(colon + 1);
  // A leading # always means an id: "choose:7:#x" is refused, not taken as the text "#x".
  if (entry.starts_with('#')) {
    const auto entryId = ParseId(entry.substr(1));
    if (!entryId) return std::nullopt;
    return Choose(*id, *entryId);
  }
  // An empty entry, as in "choose:7:", is accepted and becomes an empty string.
  return Choose(*id, std::string(entry));
}

std::string DescribeUserAction(const UserAction& action) {
  std::string text;
  switch (action.kind) {
    case UserAction::Kind::kClick: text = "click "; break;
    case UserAction::Kind::kSetCheck: text = action.checked ? "check " : "uncheck "; break;
    case UserAction::Kind::kChoose: text = "choose "; break;
  }
  text += std::to_string(action.itemId);
  if (const auto* entryText = std::get_if<std::string>(&action.entry)) {
    text += " \"" + *entryText + "\"";
  } else if (const auto* entryId = std::get_if<std::int32_t>(&action.entry)) {
    text += " #" + std::to_string(*entryId);
  }
  return text;
}

}  // namespace zelta::host
