/*
 * Declares the function tables through which a modal dialog is run and its parts are reached.
 * Control starts at Modal, which is given the init callback; from the DialogRef passed to that
 * callback, GetItem leads to an item, GetList to its list and InsertEntry to an entry. Results
 * come back through pointers beside a HostError, except that Modal returns an item id directly.
 * The order of members is the binary layout agreed with the host, so it must not change.
 */
#pragma once
// The dialog manager's suites.
#include <cstdint>

#include "platform/calling_convention.h"
#include "platform/dialog_types.h"
#include "platform/host_types.h"

namespace platform {

inline constexpr const char* kAdmBasicSuiteName = "ADM Basic Suite";
inline constexpr std::int32_t kAdmBasicSuiteVersion = 2;
inline constexpr const char* kAdmDialogSuiteName = "ADM Dialog Suite";
inline constexpr std::int32_t kAdmDialogSuiteVersion = 3;
inline constexpr const char* kAdmItemSuiteName = "ADM Item Suite";
inline constexpr std::int32_t kAdmItemSuiteVersion = 4;
inline constexpr const char* kAdmListSuiteName = "ADM List Suite";
inline constexpr std::int32_t kAdmListSuiteVersion = 1;
inline constexpr const char* kAdmEntrySuiteName = "ADM Entry Suite";
inline constexpr std::int32_t kAdmEntrySuiteVersion = 2;
inline constexpr const char* kAdmNotifierSuiteName = "ADM Notifier Suite";
inline constexpr std::int32_t kAdmNotifierSuiteVersion = 1;

struct AdmBasicSuite {
  // Loads string (listId + index) of the plug-in's string table into buffer, at most
  // size - 1 characters and a NUL.
  HostError(ZELTA_CALL* GetIndexString)(PluginRef plugin, std::int32_t listId, std::int32_t index,
                                        char* buffer, std::int32_t size);
};

struct AdmDialogSuite {
  // value: the id of the item that closed the dialog
  std::int32_t(ZELTA_CALL* Modal)(PluginRef plugin, const char* name, std::int32_t dialogId,
                                  std::int32_t style, DialogInitProc init, void* userData,
                                  std::int32_t options);
  // Gives back an untyped pointer, so the caller must cast it to the same type it passed to Modal
  // as userData.
  HostError(ZELTA_CALL* GetUserData)(DialogRef dialog, void** userData);
  HostError(ZELTA_CALL* GetPluginRef)(DialogRef dialog, PluginRef* plugin);
  HostError(ZELTA_CALL* GetItem)(DialogRef dialog, std::int32_t itemId, ItemRef* item);
};

struct AdmItemSuite {
  // The callback receives no user data of its own; it gets there from the item through GetDialog
  // and then GetUserData.
  HostError(ZELTA_CALL* SetNotifyProc)(ItemRef item, ItemNotifyProc proc);
  // Takes the same two arguments an ItemNotifyProc receives, so a callback can pass them on
  // unchanged.
  HostError(ZELTA_CALL* DefaultNotify)(ItemRef item, NotifierRef notifier);
  HostError(ZELTA_CALL* GetId)(ItemRef item, std::int32_t* id);
  HostError(ZELTA_CALL* GetDialog)(ItemRef item, DialogRef* dialog);
  HostError(ZELTA_CALL* GetList)(ItemRef item, ListRef* list);
  HostError(ZELTA_CALL* Enable)(ItemRef item, HostBool enable);
  HostError(ZELTA_CALL* SetText)(ItemRef item, const char* text);
  // Test the value against zero, not against 1, since other nonzero values also mean true.
  HostError(ZELTA_CALL* GetBooleanValue)(ItemRef item, HostBool* value);
  HostError(ZELTA_CALL* SetBooleanValue)(ItemRef item, HostBool value);
};

struct AdmListSuite {
  HostError(ZELTA_CALL* InsertEntry)(ListRef list, std::int32_t index, EntryRef* entry);
  HostError(ZELTA_CALL* GetSelectedEntry)(ListRef list, EntryRef* entry);
};

struct AdmEntrySuite {
  HostError(ZELTA_CALL* GetId)(EntryRef entry, std::int32_t* id);
  // GetId reads this number back, so a selected entry can be recognised without knowing its
  // position in the list.
  HostError(ZELTA_CALL* SetId)(EntryRef entry, std::int32_t id);
  HostError(ZELTA_CALL* Select)(EntryRef entry, HostBool select);
  HostError(ZELTA_CALL* SetText)(EntryRef entry, const char* text);
};

struct AdmNotifierSuite {
  HostError(ZELTA_CALL* GetDialog)(NotifierRef notifier, DialogRef* dialog);
};

}  // namespace platform
