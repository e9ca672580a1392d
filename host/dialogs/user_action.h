#pragma once
// One thing the user does in a dialog: click an item, bring a check box to a state (clicking
// it only when it shows the other one), or choose an entry of a popup by its text or its id.
// Scripts of these stand in for the person at the screen.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace zelta::host {

struct UserAction {
  enum class Kind { kClick, kSetCheck, kChoose };

  Kind kind = Kind::kClick;
  std::int32_t itemId = 0;
  bool checked = false;  // SetCheck only: the state wanted
  // Choose only: the entry's text or its id.
  std::variant<std::monostate, std::string, std::int32_t> entry;

  bool operator==(const UserAction&) const = default;
};

UserAction Click(std::int32_t itemId);
UserAction SetCheck(std::int32_t itemId, bool checked);
UserAction Choose(std::int32_t itemId, std::string entryText);
UserAction Choose(std::int32_t itemId, std::int32_t entryId);

// The written form, as command lines give it:
//   click:ITEM            click the item with id ITEM
//   check:ITEM            click the check box ITEM if it is unchecked
//   uncheck:ITEM          click the check box ITEM if it is checked
//   choose:ITEM:TEXT      choose the entry whose text is TEXT (the rest of the argument)
//   choose:ITEM:#ID       choose the entry whose id is ID
// Ids are decimal and may be negative. None when the text is not one of these.
std::optional<UserAction> ParseUserAction(std::string_view text);

// "click 1002", "check 1006", "choose 1004 \"None\"", "choose 1004 #100".
std::string DescribeUserAction(const UserAction& action);

}  // namespace zelta::host
