/*
 * Works out, from a JSON snapshot taken before an export, which objects a choice of check boxes
 * converts, and lets those lose their selection when two snapshots are compared. Each selection
 * the diff shows as removed is traced back to its object and layer before it is accepted. A
 * separate walk over the live document tells whether the build has the services the choice needs.
 * Visibility is tested once on the snapshot and once on the live art, so a change to one rule has
 * to be weighed for the other.
 */
#include "tests/e2e/complex_options.h"

#include <cstddef>

#include "host/document/art.h"
#include "platform/art_types.h"
#include "plugin/resources/resource_ids.h"

namespace zelta::e2e {
namespace {

using Snapshot = host::DocumentSnapshot;

bool PaintedWith(const Snapshot& art, const char* paint, const char* kind) {
  const auto style = art.find("style");
  // The key is checked before the lookup below, because operator[] on a const JSON object requires
  // it to exist.
  if (style == art.end() || !style->contains(paint)) return false;
  const Snapshot& paintJson = (*style)[paint];
  return paintJson.contains("color") && paintJson["color"].value("kind", std::string()) == kind;
}

std::size_t StopsOf(const Snapshot& document, const std::string& gradient) {
  const auto gradients = document.find("gradients");
  if (gradients == document.end()) return 0;
  for (const Snapshot& entry : *gradients) {
    if (entry.value("name", std::string()) == gradient) return entry["stops"].size();
  }
  return 0;
}

bool HasManyStopPaint(const Snapshot& document, const Snapshot& art, const char* paint) {
  if (!PaintedWith(art, paint, "gradient")) return false;
  const Snapshot& color = art["style"][paint]["color"];
  // Nine stops are the fewest that count: a gradient of twelve qualifies, one of eight does not,
  // and a name absent from the document's list gives 0 stops and so does not either.
  return color["gradient"].is_string() && StopsOf(document, color["gradient"]) > 8;
}

// Whether the choice converts this object of the snapshot's layer tree.
bool Converts(const Snapshot& document, const Snapshot& art, const ComplexChoice& choice) {
  if (art.value("hidden", false)) return false;
  const std::string kind = art.value("kind", std::string());
  if (kind == "text") return choice.text;
  if (kind == "pluginArt") return choice.patterns;
  if (kind == "mesh") return choice.meshes;
  if (kind == "generic") return choice.charts;
  // A compound path is converted as one object for any of its members.
  if (kind == "compoundPath") {
    // One matching member is enough, so a plain rectangle beside a pattern-filled one makes the
    // whole compound path count. A hidden member cannot match, since the recursion tests it
    // afresh.
    for (const Snapshot& member : art.value("art", Snapshot::array()))
      if (Converts(document, member, choice)) return true;
    return false;
  }
  if (kind != "path") return false;
  return choice.patterns && (PaintedWith(art, "fill", "pattern") || PaintedWith(art, "stroke", "pattern") ||
                             HasManyStopPaint(document, art, "fill") || HasManyStopPaint(document, art, "stroke"));
}

bool OnVisibleLayer(const Snapshot& document, const Snapshot::json_pointer& art) {
  // "/layers/N/art/..."
  Snapshot::json_pointer layer = art;
  // Climbs until two tokens are left, however deep the nesting: /layers/0/art/3/art/1 ends as
  // /layers/0.
  while (!layer.parent_pointer().empty() && !layer.parent_pointer().parent_pointer().empty()) {
    layer = layer.parent_pointer();
  }
  return document.contains(layer) && document[layer].value("visible", true);
}

bool IsConvertedSelection(const Snapshot& before, const Snapshot& operation, const ComplexChoice& choice) {
  if (operation.value("op", std::string()) != "remove") return false;
  const Snapshot::json_pointer path(operation.value("path", std::string()));
  // back() needs at least one token, so the empty pointer is ruled out first.
  if (path.empty() || path.back() != "selected" || path.to_string().rfind("/layers/", 0) != 0) return false;
  const Snapshot::json_pointer art = path.parent_pointer();
  return before.contains(art) && OnVisibleLayer(before, art) && Converts(before, before[art], choice);
}

bool IsVisibleArtOnVisibleLayer(const host::Art& art) {
  return (art.attributes & platform::kArtHidden) == 0 && art.layer != nullptr && art.layer->visible &&
         !host::IsInPrivateDrawing(art);
}

}  // namespace

std::string Describe(const ComplexChoice& choice) {
  std::string text;
  auto add = [&text](bool on, const char* name) {
    if (on) text += (text.empty() ? "" : ", ") + std::string(name);
  };
  add(choice.text, "text");
  add(choice.patterns, "patterns");
  add(choice.meshes, "meshes");
  add(choice.charts, "charts");
  return text.empty() ? "none" : text;
}

std::vector<host::UserAction> ComplexOptions(const ComplexChoice& choice, std::vector<host::UserAction> more) {
  // All four boxes are set, the cleared ones too, so the script does not rely on the state the
  // dialog opens with.
  std::vector<host::UserAction> actions{host::SetCheck(kTextCheckItem, choice.text),
                                        host::SetCheck(kPatternsCheckItem, choice.patterns),
                                        host::SetCheck(kGradientMeshesCheckItem, choice.meshes),
                                        host::SetCheck(kChartItemsCheckItem, choice.charts)};
  actions.insert(actions.end(), more.begin(), more.end());
  return actions;
}

std::string DifferencesBesideConvertedSelection(const Snapshot& before, const Snapshot& after,
                                                const ComplexChoice& choice) {
  Snapshot expected = before;
  for (const Snapshot& operation : Snapshot::diff(before, after)) {
    // Changing the expectation, not the diff, leaves all other changes to be reported: for
    // /layers/0/art/2/selected just that object's key is erased. An object that kept its selection
    // yields no remove operation and passes as well.
    if (IsConvertedSelection(before, operation, choice)) {
      const Snapshot::json_pointer path(operation["path"].get<std::string>());
      expected[path.parent_pointer()].erase("selected");
    }
  }
  return host::DescribeDifferences(expected, after);
}

bool NeedsMissingService(const host::Document& document, const ComplexChoice& choice) {
  for (const host::Art* art = document.FirstInDocumentOrder(); art != nullptr;
       art = document.NextInDocumentOrder(*art)) {
    if (!IsVisibleArtOnVisibleLayer(*art)) continue;
    // The patterns choice asks for neither service, and with both constants true no test here can
    // succeed, so the answer is false.
    if (!kHostExpandsText && choice.text && art->type == platform::kArtTypeText) return true;
    if (!kHostRasterizes && choice.meshes && art->type == platform::kArtTypeMesh) return true;
    if (!kHostRasterizes && choice.charts && art->type == platform::kArtTypeGeneric) return true;
  }
  return false;
}

}  // namespace zelta::e2e
