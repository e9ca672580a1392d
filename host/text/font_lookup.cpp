/*
 * Turns a family and style into a fontconfig pattern, asks for the best match and then checks the
 * answer, because fontconfig offers some other font when the family is missing. FindFont makes up
 * to three such requests: the family asked for, the fallback family, and last the original request
 * with its answer taken unchecked. The chosen pattern is copied into a FontMatch, so nothing
 * refers to fontconfig's memory afterwards.
 */
#include "host/text/font_lookup.h"

#include <memory>

namespace zelta::host {
namespace {

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* AsFc(const std::string& text) { return reinterpret_cast<const FcChar8*>(text.c_str()); }

// Weight, slant and width words of the style ("Bold Italic") as fontconfig's constants, so
// that a family without the exact style name still gets its closest face.
void AddStyleWords(FcPattern* pattern, std::string_view style) {
  // "Bold Italic" gives "Bold" (0 to 4), then "Italic" (5 to 11); start becomes 12 and the loop
  // ends. Two separators in a row give an empty word, which is skipped, as are words fontconfig
  // has no constant for.
  std::size_t start = 0;
  while (start < style.size()) {
    std::size_t end = style.find_first_of(" -", start);
    if (end == std::string_view::npos) end = style.size();
    const std::string word(style.substr(start, end - start));
    start = end + 1;
    if (word.empty()) continue;
    const FcConstant* constant = FcNameGetConstant(AsFc(word));
    if (constant == nullptr) continue;
    const std::string_view object = constant->object;
    if (object == FC_WEIGHT || object == FC_SLANT || object == FC_WIDTH) {
      // Adding appends to a pattern's values, so the old value is deleted first: of two weight
      // words the later one wins.
      FcPatternDel(pattern, constant->object);
      FcPatternAddInteger(pattern, constant->object, constant->value);
    }
  }
}

Pattern BestMatch(FcConfig* config, std::string_view family, std::string_view style) {
  Pattern request(FcPatternCreate());
  if (request == nullptr) return nullptr;
  // The temporary string lives until the end of this statement, which is enough because fontconfig
  // copies the text.
  if (!family.empty()) FcPatternAddString(request.get(), FC_FAMILY, AsFc(std::string(family)));
  if (!style.empty()) {
    FcPatternAddString(request.get(), FC_STYLE, AsFc(std::string(style)));
    AddStyleWords(request.get(), style);
  }
  FcPatternAddBool(request.get(), FC_SCALABLE, FcTrue);
  // FcFontMatch expects a pattern that has been through both substitutions, the configuration's
  // rules first and then the defaults for what is still unset.
  FcConfigSubstitute(config, request.get(), FcMatchPattern);
  FcDefaultSubstitute(request.get());
  FcResult result = FcResultNoMatch;
  return Pattern(FcFontMatch(config, request.get(), &result));
}

bool HasFamily(const FcPattern& font, std::string_view family) {
  const std::string wanted(family);
  FcChar8* name = nullptr;
  // A font may list several family names, for instance one per language; the loop ends when
  // fontconfig has no value at index i.
  for (int i = 0; FcPatternGetString(&font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (FcStrCmpIgnoreCase(name, AsFc(wanted)) == 0) return true;
  }
  return false;
}

std::string StringOf(const FcPattern& font, const char* object) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(&font, object, 0, &value) != FcResultMatch) return {};
  return reinterpret_cast<const char*>(value);
}

std::optional<FontMatch> ToMatch(const FcPattern& font, std::string family, bool fallback) {
  FontMatch match;
  match.file = StringOf(font, FC_FILE);
  // Without a file there is nothing to open, so such a match counts as none.
  if (match.file.empty()) return std::nullopt;
  int index = 0;
  if (FcPatternGetInteger(&font, FC_INDEX, 0, &index) == FcResultMatch) match.faceIndex = index;
  // An empty family means the caller has no checked name to report, so the font's own first family
  // name is used.
  match.family = family.empty() ? StringOf(font, FC_FAMILY) : std::move(family);
  match.style = StringOf(font, FC_STYLE);
  match.fallback = fallback;
  return match;
}

}  // namespace

std::optional<FontMatch> FindFont(FcConfig* config, std::string_view family, std::string_view style) {
  // With no family asked for, the search starts at the fallback family and the result is marked as
  // a fallback.
  if (!family.empty()) {
    const Pattern asked = BestMatch(config, family, style);
    if (asked != nullptr && HasFamily(*asked, family)) return ToMatch(*asked, std::string(family), false);
  }
  const Pattern fallback = BestMatch(config, kFallbackFontFamily, style);
  if (fallback != nullptr && HasFamily(*fallback, kFallbackFontFamily))
    return ToMatch(*fallback, std::string(kFallbackFontFamily), true);
  const Pattern preferred = BestMatch(config, family, style);
  if (preferred == nullptr) return std::nullopt;
  return ToMatch(*preferred, {}, true);
}

}  // namespace zelta::host
