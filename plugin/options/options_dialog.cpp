/*
 * Runs the modal options dialog on a copy of the export settings. RunOptionsDialog passes the copy
 * to the host, and InitOptionsDialog and the notify handlers get it back as the dialog's user
 * data, so all of them edit the same record. InitOptionsDialog fills items and record from the
 * stored preferences, then attaches the handlers, which write a change into the record at once.
 * Nothing here saves preferences; the caller receives the edited settings only after OK.
 */
#include "plugin/options/options_dialog.h"

#include <array>

#include "plugin/options/export_preferences.h"
#include "plugin/options/options_popups.h"
#include "plugin/resources/resource_ids.h"
#include "plugin/shell/dialog_notify.h"
#include "plugin/shell/host_services.h"

namespace zelta {
namespace {

using platform::HostBool;

constexpr std::int32_t kEntryTextSize = 256;

// Needs the dialog suite; the callers get here only after that suite was found. A missing item
// gives nullptr, which they treat as nothing to do.
platform::ItemRef FindItem(platform::DialogRef dialog, std::int32_t id) {
  platform::ItemRef item = nullptr;
  if (AdmDialogSuite()->GetItem(dialog, id, &item) != platform::kNoError) return nullptr;
  return item;
}

void SetItemBoolean(platform::DialogRef dialog, std::int32_t id, bool value) {
  if (platform::ItemRef item = FindItem(dialog, id)) AdmItemSuite()->SetBooleanValue(item, value ? 1 : 0);
}

// The quality popup is enabled only for Jpeg. Disabling it leaves jpegQuality as it was, so
// switching back to Jpeg keeps the chosen value.
void EnableCompressionPopup(platform::DialogRef dialog, const ExportSettings& settings) {
  if (platform::ItemRef popup = FindItem(dialog, kCompressionPopupItem)) {
    AdmItemSuite()->Enable(popup, settings.bitmapCompression == Jpeg ? 1 : 0);
  }
}

// The cast is right only for dialogs opened with an ExportSettings pointer, as RunOptionsDialog
// does.
ExportSettings* RecordOfDialog(platform::DialogRef dialog) {
  void* userData = nullptr;
  if (dialog == nullptr || AdmDialogSuite()->GetUserData(dialog, &userData) != platform::kNoError) {
    return nullptr;
  }
  return static_cast<ExportSettings*>(userData);
}

// notifier -> dialog -> user data; nullptr when any link is missing.
ExportSettings* RecordOfNotifier(platform::NotifierRef notifier) {
  const platform::AdmNotifierSuite* notifiers = AdmNotifierSuite();
  if (notifiers == nullptr || AdmDialogSuite() == nullptr) return nullptr;
  platform::DialogRef dialog = nullptr;
  if (notifiers->GetDialog(notifier, &dialog) != platform::kNoError) return nullptr;
  return RecordOfDialog(dialog);
}

platform::DialogRef DialogOfItem(platform::ItemRef item) {
  platform::DialogRef dialog = nullptr;
  if (AdmItemSuite()->GetDialog(item, &dialog) != platform::kNoError) return nullptr;
  return dialog;
}

std::int32_t ItemId(platform::ItemRef item) {
  std::int32_t id = 0;
  AdmItemSuite()->GetId(item, &id);
  return id;
}

// Describes one popup. entryId turns an entry's index or text into its id, and that id is the very
// value kept under key and in field.
struct PopupFill {
  std::int32_t itemId;
  std::int32_t firstString;
  std::int32_t entryCount;
  const char* key;
  std::int32_t defaultValue;
  std::int32_t ExportSettings::*field;
  std::int32_t (*entryId)(std::int32_t index, const char* text);
};

// Fills one popup from the string table and selects the entry of the stored value. A stored
// value that names no entry selects the entry of the key's default instead, so that no
// export runs with a quality, resolution or version of 0.
void FillPopup(platform::DialogRef dialog, platform::PluginRef plugin, ExportSettings& settings,
               const PopupFill& popup) {
  platform::ItemRef item = FindItem(dialog, popup.itemId);
  platform::ListRef list = nullptr;
  if (item != nullptr) AdmItemSuite()->GetList(item, &list);
  const std::int32_t stored = ReadIntegerPreference(popup.key, popup.defaultValue);
  if (item == nullptr || list == nullptr) return;

  const platform::AdmListSuite* lists = AdmListSuite();
  const platform::AdmEntrySuite* entries = AdmEntrySuite();
  const platform::AdmBasicSuite* strings = AdmBasicSuite();
  if (lists == nullptr || entries == nullptr) return;

  platform::EntryRef defaultEntry = nullptr;
  bool selected = false;
  for (std::int32_t i = 0; i < popup.entryCount; ++i) {
    char text[kEntryTextSize] = {};
    if (strings != nullptr) strings->GetIndexString(plugin, popup.firstString, i, text, kEntryTextSize);
    // Ends the text even if the host fills the whole buffer.
    text[kEntryTextSize - 1] = 0;
    platform::EntryRef entry = nullptr;
    lists->InsertEntry(list, i, &entry);
    if (entry == nullptr) continue;
    const std::int32_t id = popup.entryId(i, text);
    entries->SetText(entry, text);
    entries->SetId(entry, id);
    if (id == popup.defaultValue) defaultEntry = entry;
    if (stored == id) {
      entries->Select(entry, 1);
      settings.*popup.field = id;
      selected = true;
    }
  }
  // A stored quality of 50, for example, matches none of 15, 30, 45 and so on, so the entry with
  // id 45 is selected and 45 goes into the field. If the default has no entry either, the field
  // keeps its former value.
  if (!selected && defaultEntry != nullptr) {
    entries->Select(defaultEntry, 1);
    settings.*popup.field = popup.defaultValue;
  }
}

std::int32_t VersionId(std::int32_t index, const char*) { return VersionEntryId(index); }
std::int32_t CompressionId(std::int32_t index, const char*) { return CompressionEntryId(index); }
// Reads leading digits only: a text of "150 dpi" gives the id 150.
std::int32_t RasterizeId(std::int32_t, const char* text) { return DecimalTextValue(text); }

// Shared by InitOptionsDialog and OnOptionCheckBox, so showing and editing a box use the same
// field. Other ids give a null member pointer, which must not be applied to a record.
std::int32_t ExportSettings::*CheckBoxField(std::int32_t id) {
  switch (id) {
    case kGradientMeshesCheckItem: return &ExportSettings::exportGradientMeshes;
    case kPatternsCheckItem: return &ExportSettings::exportPatterns;
    case kTextCheckItem: return &ExportSettings::exportText;
    case kChartItemsCheckItem: return &ExportSettings::exportChartItems;
    case kSeparateLayersCheckItem: return &ExportSettings::separateLayerFiles;
    case kProtectFileCheckItem: return &ExportSettings::protectFile;
    default: return nullptr;
  }
}

// The pairs here must match the fields that InitOptionsDialog hands to FillPopup, or a selection
// would be stored in another option than the one shown at opening.
std::int32_t ExportSettings::*PopupField(std::int32_t id) {
  switch (id) {
    case kVersionPopupItem: return &ExportSettings::fileVersion;
    case kCompressionPopupItem: return &ExportSettings::jpegQuality;
    case kRasterizePopupItem: return &ExportSettings::rasterizeDpi;
    default: return nullptr;
  }
}

}  // namespace

std::int32_t RunOptionsDialog(const platform::MessageHeader& message, ExportSettings& settings) {
  const platform::AdmDialogSuite* dialogs = AdmDialogSuite();
  if (dialogs == nullptr) return 0;
  ExportSettings edited = settings;
  // The copy is a local variable, so its address is good only until RunOptionsDialog returns;
  // nothing may keep the record pointer beyond the dialog.
  const std::int32_t result = dialogs->Modal(message.plugin, kOptionsDialogName, kOptionsDialogId, 0,
                                             InitOptionsDialog, &edited, 0);
  if (result == platform::kDialogOk) settings = edited;
  return result;
}

// The order matters: the compression choice is derived before its popup is enabled or disabled,
// and the handlers are attached last. If a suite, the plug-in reference or the record is missing,
// it leaves early without an error and the record keeps the values passed in.
platform::HostError ZELTA_CALL InitOptionsDialog(platform::DialogRef dialog) {
  if (AdmDialogSuite() == nullptr || AdmItemSuite() == nullptr || PreferenceSuite() == nullptr) {
    return platform::kNoError;
  }
  platform::PluginRef plugin = nullptr;
  AdmDialogSuite()->GetPluginRef(dialog, &plugin);
  ExportSettings* record = RecordOfDialog(dialog);
  if (plugin == nullptr || record == nullptr) return platform::kNoError;
  ExportSettings& settings = *record;

  // Each row: read, show, then derive the record as the preferences say.
  bool value = ReadBooleanPreference(kKeyJpeg, true);
  SetItemBoolean(dialog, kJpegRadioItem, value);
  settings.bitmapCompression = value ? Jpeg : Lossless;
  value = ReadBooleanPreference(kKeyLossless, false);
  SetItemBoolean(dialog, kLosslessRadioItem, value);
  // This assignment decides: it replaces the value set from kKeyJpeg. With neither key stored, the
  // defaults true and false give Jpeg both times.
  settings.bitmapCompression = value ? Lossless : Jpeg;

  const struct {
    const char* key;
    bool defaultValue;
    std::int32_t itemId;
  } checkBoxes[] = {
      {kKeyGradientMeshes, true, kGradientMeshesCheckItem},
      {kKeyPatterns, true, kPatternsCheckItem},
      {kKeyText, true, kTextCheckItem},
      {kKeyChartItems, false, kChartItemsCheckItem},
      {kKeySeparateFiles, false, kSeparateLayersCheckItem},
      {kKeyProtected, false, kProtectFileCheckItem},
  };
  for (const auto& row : checkBoxes) {
    value = ReadBooleanPreference(row.key, row.defaultValue);
    SetItemBoolean(dialog, row.itemId, value);
    // Every item id in the table needs a case in CheckBoxField; applying a null member pointer
    // here would be undefined behaviour.
    settings.*CheckBoxField(row.itemId) = value ? 1 : 0;
  }

  const struct {
    const char* key;
    bool defaultValue;
    std::int32_t itemId;
    MovieSizeMode mode;
  } sizeRadios[] = {
      {kKeyMatchContent, true, kMatchContentRadioItem, MatchContent},
      {kKeyPreserveArtboard, false, kPreserveArtboardRadioItem, PreserveArtboard},
      {kKeyAddBorder, false, kAddBorderRadioItem, AddBorder},
  };
  for (const auto& row : sizeRadios) {
    value = ReadBooleanPreference(row.key, row.defaultValue);
    SetItemBoolean(dialog, row.itemId, value);
    // The last true row wins, so true for both MatchContent and AddBorder gives AddBorder. With no
    // true row movieSize keeps the value copied in by RunOptionsDialog.
    if (value) settings.movieSize = row.mode;
  }

  FillPopup(dialog, plugin, settings,
            {kVersionPopupItem, kVersionStringsFirst, kVersionStringCount, kKeyFileVersion,
             kDefaultFileVersion, &ExportSettings::fileVersion, VersionId});
  FillPopup(dialog, plugin, settings,
            {kCompressionPopupItem, kCompressionStringsFirst, kCompressionStringCount,
             kKeyJpegQuality, kDefaultJpegQuality, &ExportSettings::jpegQuality, CompressionId});
  EnableCompressionPopup(dialog, settings);
  FillPopup(dialog, plugin, settings,
            {kRasterizePopupItem, kRasterizeStringsFirst, kRasterizeStringCount, kKeyRasterizeDpi,
             kDefaultRasterizeDpi, &ExportSettings::rasterizeDpi, RasterizeId});

  // Attached after all values are set, so the filling above does not run these handlers.
  const struct {
    std::int32_t itemId;
    platform::ItemNotifyProc proc;
  } procedures[] = {
      {kGradientMeshesCheckItem, OnOptionCheckBox}, {kPatternsCheckItem, OnOptionCheckBox},
      {kTextCheckItem, OnOptionCheckBox},           {kChartItemsCheckItem, OnOptionCheckBox},
      {kSeparateLayersCheckItem, OnOptionCheckBox}, {kProtectFileCheckItem, OnOptionCheckBox},
      {kJpegRadioItem, OnOptionRadio},              {kLosslessRadioItem, OnOptionRadio},
      {kMatchContentRadioItem, OnOptionRadio},      {kPreserveArtboardRadioItem, OnOptionRadio},
      {kAddBorderRadioItem, OnOptionRadio},         {kVersionPopupItem, OnOptionPopup},
      {kCompressionPopupItem, OnOptionPopup},       {kRasterizePopupItem, OnOptionPopup},
      {kOptionsHelpItem, OnHelpButton},
  };
  for (const auto& procedure : procedures) {
    if (platform::ItemRef item = FindItem(dialog, procedure.itemId)) {
      AdmItemSuite()->SetNotifyProc(item, procedure.proc);
    }
  }
  return platform::kNoError;
}

void ZELTA_CALL OnOptionCheckBox(platform::ItemRef item, platform::NotifierRef notifier) {
  ExportSettings* record = RecordOfNotifier(notifier);
  const std::int32_t id = ItemId(item);
  HostBool state = 0;
  AdmItemSuite()->GetBooleanValue(item, &state);
  if (record != nullptr) {
    if (auto field = CheckBoxField(id)) record->*field = state != 0 ? 1 : 0;
  }
  // Called on every path, also when no record was found, so passing the notice on does not depend
  // on the record.
  PassToDefault(item, notifier);
}

// Goes by which button sent the notice, not by its state, so one notice sets the whole choice for
// its group.
void ZELTA_CALL OnOptionRadio(platform::ItemRef item, platform::NotifierRef notifier) {
  ExportSettings* record = RecordOfNotifier(notifier);
  const std::int32_t id = ItemId(item);
  if (record != nullptr) {
    if (id == kJpegRadioItem || id == kLosslessRadioItem) {
      record->bitmapCompression = id == kLosslessRadioItem ? Lossless : Jpeg;
      // Follows the assignment because EnableCompressionPopup reads bitmapCompression from the
      // record.
      if (platform::DialogRef dialog = DialogOfItem(item)) EnableCompressionPopup(dialog, *record);
    } else if (id == kMatchContentRadioItem) {
      record->movieSize = MatchContent;
    } else if (id == kPreserveArtboardRadioItem) {
      record->movieSize = PreserveArtboard;
    } else if (id == kAddBorderRadioItem) {
      record->movieSize = AddBorder;
    }
  }
  PassToDefault(item, notifier);
}

// The id of the selected entry is the option value itself, as set by FillPopup: choosing index 3
// of the compression popup stores 15 * 4 = 60. With no selection, or when the id cannot be read,
// the field is left alone.
void ZELTA_CALL OnOptionPopup(platform::ItemRef item, platform::NotifierRef notifier) {
  ExportSettings* record = RecordOfNotifier(notifier);
  platform::ListRef list = nullptr;
  AdmItemSuite()->GetList(item, &list);
  if (list != nullptr && AdmListSuite() != nullptr && AdmEntrySuite() != nullptr) {
    const std::int32_t id = ItemId(item);
    platform::EntryRef entry = nullptr;
    AdmListSuite()->GetSelectedEntry(list, &entry);
    std::int32_t entryId = 0;
    if (entry != nullptr && AdmEntrySuite()->GetId(entry, &entryId) == platform::kNoError &&
        record != nullptr) {
      if (auto field = PopupField(id)) record->*field = entryId;
    }
  }
  PassToDefault(item, notifier);
}

}  // namespace zelta
