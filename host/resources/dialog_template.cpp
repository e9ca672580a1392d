/*
 * Reads a dialog template front to back with a single ByteReader: the fixed header, the three
 * names, the optional font, then the items. Nothing in the format points ahead, so each field must
 * be read in stored order and at its exact width, or all that follows is misread. Truncation
 * surfaces as the reader's ResourceError.
 */
#include "host/resources/dialog_template.h"

#include "host/resources/byte_reader.h"
#include "host/resources/utf16_text.h"

namespace zelta::host {
namespace {

constexpr std::uint16_t kOrdinalMarker = 0xFFFF;
constexpr std::uint32_t kExtendedTemplateSignature = 0xFFFF0001;  // dlgVer 1, signature 0xFFFF
constexpr std::size_t kSmallestItem = 24;  // fixed fields, empty class and title, no data

// Menu, class and title arrays: 0 for none, 0xFFFF + ordinal, or a NUL-terminated string.
TemplateName ReadName(ByteReader& reader) {
  const std::uint16_t first = reader.ReadU16();
  if (first == 0) return std::monostate{};
  if (first == kOrdinalMarker) return reader.ReadU16();
  // The first unit was consumed to tell the forms apart, so it is put back in front of the rest:
  // O, K, NUL gives "OK", while 0xFFFF, 0x0080 gives the ordinal 0x0080.
  std::u16string text(1, static_cast<char16_t>(first));
  text += reader.ReadUtf16UntilNul();
  return Utf16ToUtf8(text);
}

DialogItem ReadItem(ByteReader& reader) {
  // Items start on 4-byte boundaries counted from the start of the template, which is why all
  // items share the reader that began there.
  reader.AlignTo(4);
  DialogItem item;
  item.style = reader.ReadU32();
  item.extendedStyle = reader.ReadU32();
  item.x = reader.ReadI16();
  item.y = reader.ReadI16();
  item.width = reader.ReadI16();
  item.height = reader.ReadI16();
  item.id = reader.ReadU16();
  item.windowClass = ReadName(reader);
  item.title = ReadName(reader);
  const std::uint16_t creationSize = reader.ReadU16();
  const auto creation = reader.ReadBytes(creationSize);
  item.creationData.assign(creation.begin(), creation.end());
  return item;
}

}  // namespace

DialogTemplate ParseDialogTemplate(std::span<const std::uint8_t> bytes) {
  ByteReader reader(bytes, "dialog template");
  DialogTemplate dialog;
  dialog.style = reader.ReadU32();
  // An extended template has its version and signature where the classic one has its style, so
  // this first word is enough to tell them apart.
  if (dialog.style == kExtendedTemplateSignature) {
    reader.Fail("extended dialog templates are not supported");
  }
  dialog.extendedStyle = reader.ReadU32();
  const std::uint16_t itemCount = reader.ReadU16();
  dialog.x = reader.ReadI16();
  dialog.y = reader.ReadI16();
  dialog.width = reader.ReadI16();
  dialog.height = reader.ReadI16();
  dialog.menu = ReadName(reader);
  dialog.windowClass = ReadName(reader);
  // The dialog's title has no ordinal form, so it is read as a plain string and not through
  // ReadName.
  dialog.title = Utf16ToUtf8(reader.ReadUtf16UntilNul());
  // Without this style the font fields are absent and the items follow the title directly.
  if (dialog.style & kDialogSetFontStyle) {
    DialogFont font;
    font.pointSize = reader.ReadU16();
    font.name = Utf16ToUtf8(reader.ReadUtf16UntilNul());
    dialog.font = std::move(font);
  }
  // Refuses an impossible count before memory is reserved for it: 100 bytes left can hold at most
  // 4 items.
  if (itemCount > reader.Remaining() / kSmallestItem) {
    reader.Fail(std::to_string(itemCount) + " items cannot fit");
  }
  dialog.items.reserve(itemCount);
  for (std::uint16_t i = 0; i < itemCount; ++i) dialog.items.push_back(ReadItem(reader));
  return dialog;
}

}  // namespace zelta::host
