#include "importer/svg_layers.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <unordered_map>
#include <utility>

namespace zelta::importer {
namespace {

constexpr const char* kSvgNamespace = "http://www.w3.org/2000/svg";
constexpr const char* kInkscapeNamespace = "http://www.inkscape.org/namespaces/inkscape";
constexpr const char* kXIncludeNamespace = "http://www.w3.org/2001/XInclude";
constexpr const char* kFreshIdPrefix = "zelta-layer-";

const xmlChar* Xml(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

// Whether the text may hold a group element: "<g" or "prefix:g" followed by what ends a tag
// name. Without one no element is a group, and the file need not be parsed at all.
bool MayHoldGroup(std::string_view svg) {
  const auto endsName = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>'; };
  for (const std::string_view start : {std::string_view("<g"), std::string_view(":g")}) {
    for (std::size_t at = svg.find(start); at != std::string_view::npos; at = svg.find(start, at + 1)) {
      if (at + 2 < svg.size() && endsName(svg[at + 2])) return true;
    }
  }
  return false;
}

struct DocumentRelease {
  void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
using XmlDocument = std::unique_ptr<xmlDoc, DocumentRelease>;

// External entities are never read: an SVG must not pull other files into the drawing.
xmlParserInputPtr NoExternalEntity(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

XmlDocument Parse(std::string_view svg) {
  if (svg.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return nullptr;
  xmlParserCtxtPtr context = xmlNewParserCtxt();
  if (context == nullptr) return nullptr;
  const xmlExternalEntityLoader previous = xmlGetExternalEntityLoader();
  xmlSetExternalEntityLoader(NoExternalEntity);
  // Entities are replaced, as librsvg does: Illustrator declares its namespaces through them.
  XmlDocument document(xmlCtxtReadMemory(context, svg.data(), static_cast<int>(svg.size()), nullptr, nullptr,
                                         XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  xmlSetExternalEntityLoader(previous);
  xmlFreeParserCtxt(context);
  return document;
}

bool InNamespace(const xmlNode* node, const char* uri) {
  return node->ns != nullptr && node->ns->href != nullptr && xmlStrEqual(node->ns->href, Xml(uri));
}

bool IsSvgElement(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && InNamespace(node, kSvgNamespace) && xmlStrEqual(node->name, Xml(name));
}

std::optional<std::string> Attribute(const xmlNode* node, const char* name, const char* uri = nullptr) {
  xmlChar* value = uri == nullptr ? xmlGetNoNsProp(node, Xml(name)) : xmlGetNsProp(node, Xml(name), Xml(uri));
  if (value == nullptr) return std::nullopt;
  std::string text(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return text;
}

enum class TopLevelKind { kGroup, kDrawing, kOther };

// Elements that draw something where they stand; the others (defs, style, title, metadata,
// symbol, gradients, markers, other vocabularies, ...) are no layer.
TopLevelKind KindOf(const xmlNode* node) {
  if (node->type != XML_ELEMENT_NODE) return TopLevelKind::kOther;
  if (InNamespace(node, kXIncludeNamespace) && xmlStrEqual(node->name, Xml("include"))) return TopLevelKind::kDrawing;
  // Elements an entity brought in have no namespace in libxml2's tree; librsvg draws them.
  if (node->ns != nullptr && !InNamespace(node, kSvgNamespace)) return TopLevelKind::kOther;
  if (xmlStrEqual(node->name, Xml("g"))) return TopLevelKind::kGroup;
  static constexpr const char* kDrawing[] = {"a",    "circle",  "ellipse", "foreignObject", "image", "line", "path",
                                             "polygon", "polyline", "rect", "svg", "switch", "text", "use"};
  for (const char* name : kDrawing) {
    if (xmlStrEqual(node->name, Xml(name))) return TopLevelKind::kDrawing;
  }
  return TopLevelKind::kOther;
}

// Counts each id of the elements from node on and below them (libxml2 limits the depth).
void CountIds(const xmlNode* node, std::unordered_map<std::string, int>& counts) {
  for (; node != nullptr; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) continue;
    if (auto id = Attribute(node, "id")) ++counts[*id];
    CountIds(node->children, counts);
  }
}

// The first element at or after child among its siblings, or null.
xmlNode* ElementFrom(xmlNode* child) {
  while (child != nullptr && child->type != XML_ELEMENT_NODE) child = child->next;
  return child;
}

std::string Trimmed(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return std::string(text);
}

std::string Lowered(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// One declaration of a style attribute: its property (lower case), its value as a keyword
// (lower case, without !important) and its text.
struct Declaration {
  std::string property;
  std::string keyword;
  std::string text;
};

// A style attribute's declarations; a ';' inside quotes or parentheses ends none.
std::vector<Declaration> Declarations(std::string_view style) {
  std::vector<Declaration> declarations;
  const auto add = [&](std::string_view text) {
    const std::size_t colon = text.find(':');
    Declaration declaration;
    declaration.text = std::string(text);
    if (colon != std::string_view::npos) {
      declaration.property = Lowered(Trimmed(text.substr(0, colon)));
      std::string value = Lowered(Trimmed(text.substr(colon + 1)));
      if (const std::size_t bang = value.find('!'); bang != std::string::npos) value = Trimmed(value.substr(0, bang));
      declaration.keyword = value;
    }
    if (!Trimmed(text).empty()) declarations.push_back(std::move(declaration));
  };
  char quote = 0;
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t at = 0; at < style.size(); ++at) {
    const char c = style[at];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      depth = std::max(depth - 1, 0);
    } else if (c == ';' && depth == 0) {
      add(style.substr(start, at - start));
      start = at + 1;
    }
  }
  add(style.substr(start));
  return declarations;
}

bool HidingKeyword(const std::string& property, const std::string& keyword) {
  if (property == "display") return keyword == "none";
  return keyword == "hidden" || keyword == "collapse";  // visibility
}

// Whether the element hides itself by the property: the style attribute's last declaration
// of it decides, else the presentation attribute.
bool Hides(const xmlNode* node, const std::vector<Declaration>& style, const char* property) {
  for (auto declaration = style.rbegin(); declaration != style.rend(); ++declaration) {
    if (declaration->property == property) return HidingKeyword(property, declaration->keyword);
  }
  const auto attribute = Attribute(node, property);
  return attribute && HidingKeyword(property, Lowered(Trimmed(*attribute)));
}

// Whether the group is hidden (display none, visibility hidden); a hidden group is shown in
// the copy, so that its art is drawn for the hidden layer.
bool ShowIfHidden(xmlNode* node) {
  const auto styleText = Attribute(node, "style");
  std::vector<Declaration> style = styleText ? Declarations(*styleText) : std::vector<Declaration>{};
  bool hidden = false;
  for (const char* property : {"display", "visibility"}) {
    if (!Hides(node, style, property)) continue;
    hidden = true;
    xmlAttr* attribute = xmlHasNsProp(node, Xml(property), nullptr);
    if (attribute != nullptr) xmlRemoveProp(attribute);
    std::erase_if(style, [&](const Declaration& declaration) { return declaration.property == property; });
  }
  if (!hidden || !styleText) return hidden;
  std::string kept;
  for (const Declaration& declaration : style) kept += (kept.empty() ? "" : ";") + declaration.text;
  if (kept.empty()) {
    xmlRemoveProp(xmlHasNsProp(node, Xml("style"), nullptr));
  } else {
    xmlSetProp(node, Xml("style"), Xml(kept.c_str()));
  }
  return true;
}

// What a layer holds: one group, or a run of drawing elements.
struct Entry {
  std::vector<xmlNode*> nodes;
  bool group = false;
};

class LayerPlanner {
 public:
  explicit LayerPlanner(xmlNode* root) : root_(root) { CountIds(root, ids_); }

  SvgLayerPlan Plan(const std::vector<Entry>& entries) {
    SvgLayerPlan plan;
    for (const Entry& entry : entries) {
      SvgLayer layer;
      const std::string number = "Layer " + std::to_string(plan.layers.size() + 1);
      if (entry.group) {
        xmlNode* group = entry.nodes.front();
        const auto label = Attribute(group, "label", kInkscapeNamespace);
        const auto id = Attribute(group, "id");
        layer.name = label && !label->empty() ? *label : id && !id->empty() ? *id : number;
        layer.visible = !ShowIfHidden(group);
        altered_ = altered_ || !layer.visible;
      } else {
        layer.name = number;
      }
      layer.id = Handle(entry.nodes);
      plan.layers.push_back(std::move(layer));
    }
    return plan;
  }

  bool Altered() const { return altered_; }

 private:
  // The id librsvg finds the layer by: the element's own when it names that element alone
  // (librsvg takes the first of equal ids, and reads '#' as a reference to another file);
  // else a fresh one, on the element itself where it has no id, or on a group wrapped around
  // the elements.
  std::string Handle(const std::vector<xmlNode*>& nodes) {
    if (nodes.size() == 1) {
      const auto id = Attribute(nodes.front(), "id");
      if (id && !id->empty() && id->find('#') == std::string::npos && ids_[*id] == 1) return *id;
      if (!id || id->empty()) {
        const std::string fresh = FreshId();
        xmlSetProp(nodes.front(), Xml("id"), Xml(fresh.c_str()));
        return fresh;
      }
    }
    const std::string fresh = FreshId();
    xmlNode* wrapper = xmlNewDocNode(root_->doc, root_->ns, Xml("g"), nullptr);
    xmlSetProp(wrapper, Xml("id"), Xml(fresh.c_str()));
    xmlAddPrevSibling(nodes.front(), wrapper);
    for (xmlNode* node : nodes) {
      xmlUnlinkNode(node);
      xmlAddChild(wrapper, node);
    }
    return fresh;
  }

  std::string FreshId() {
    altered_ = true;
    for (;;) {
      std::string id = kFreshIdPrefix + std::to_string(++freshIds_);
      if (ids_.emplace(id, 1).second) return id;
    }
  }

  xmlNode* root_;
  std::unordered_map<std::string, int> ids_;
  std::size_t freshIds_ = 0;
  bool altered_ = false;
};

std::vector<Entry> TopLevelEntries(xmlNode* root) {
  std::vector<Entry> entries;
  for (xmlNode* child = ElementFrom(root->children); child != nullptr; child = ElementFrom(child->next)) {
    switch (KindOf(child)) {
      case TopLevelKind::kGroup:
        entries.push_back(Entry{{child}, true});
        break;
      case TopLevelKind::kDrawing:
        if (entries.empty() || entries.back().group) entries.push_back(Entry{});
        entries.back().nodes.push_back(child);
        break;
      case TopLevelKind::kOther:
        break;
    }
  }
  return entries;
}

std::optional<std::string> Serialized(xmlDoc* document) {
  xmlChar* bytes = nullptr;
  int size = 0;
  xmlDocDumpMemoryEnc(document, &bytes, &size, "UTF-8");
  if (bytes == nullptr) return std::nullopt;
  std::string text(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(std::max(size, 0)));
  xmlFree(bytes);
  return text;
}

}  // namespace

SvgLayerPlan PlanSvgLayers(std::string_view svg) {
  if (!MayHoldGroup(svg)) return {};
  XmlDocument document = Parse(svg);
  if (document == nullptr) return {};
  xmlNode* root = xmlDocGetRootElement(document.get());
  if (root == nullptr || !IsSvgElement(root, "svg")) return {};
  const std::vector<Entry> entries = TopLevelEntries(root);
  if (std::none_of(entries.begin(), entries.end(), [](const Entry& entry) { return entry.group; })) return {};

  LayerPlanner planner(root);
  SvgLayerPlan plan = planner.Plan(entries);
  if (planner.Altered()) {
    plan.altered = Serialized(document.get());
    if (!plan.altered) return {};
  }
  return plan;
}

}  // namespace zelta::importer
