/*
 * Turns the JSON text of a document into a new Document, or into an error message and no document.
 * The entry points for a file and for a ready JSON value both end in LoadDocumentText, which
 * checks the size, parses the text and lets a DocumentBuilder walk the tree. The builder reads
 * definitions (patterns, custom colours, gradients) first and notes them by name, then pattern
 * tiles and layers, whose paints look those names up. The first rule the input breaks throws a
 * Refusal that carries the message, and the half-built document is dropped with it. For that
 * reason the builder adds objects to the document as it goes and undoes nothing.
 */
#include "host/document/document_loader.h"

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "host/document/document_limits.h"
#include "host/document/json_access.h"
#include "host/document/json_text.h"
#include "host/document/carried_glyphs.h"
#include "host/document/kind_names.h"
#include "host/document/mesh_geometry.h"
#include "host/document/raster_json.h"
#include "platform/error_codes.h"

namespace zelta::host {
namespace {

// A version within the integer range but other than 1 gets a message that names both versions, the
// file's and this one.
constexpr std::int64_t kFormatVersion = 1;

// Where a colour is used: gradient stops and mesh vertices take plain colours only.
enum class ColorUse { kPaint, kGradientStop, kMeshVertex };

// Where a path style is used: text runs have no clip flag and no dashes.
enum class StyleUse { kPath, kTextRun };

// The directions of a mesh vertex's tangents in the file, indexed like MeshTangentIndex.
constexpr std::string_view kTangentKeys[kMeshTangentDirections] = {"i+", "i-", "j+", "j-"};

// Fills one document from one parsed tree and is meant for a single Build call: the name maps
// start empty and pattern tiles are matched to definitions by position, so the document has to
// start without definitions too. Build methods add to the document, Read methods return a value
// for the caller to store. Each takes the JsonPath of its value so that a refusal can say where in
// the input it arose.
class DocumentBuilder {
 public:
  // Keeps a reference to the document, which must outlive the builder, but its own copy of the
  // folder.
  DocumentBuilder(Document& document, std::filesystem::path folder)
      : document_(document), folder_(std::move(folder)) {}

  // The order of the sections here is fixed by their references, whatever order the keys have in
  // the file. A reference is resolved at once against the names noted so far, so a gradient stop
  // that uses a custom colour needs the custom colours done, and the layers need all definitions
  // done.
  void Build(const JsonValue& root) {
    const JsonPath path;
    RequireObject(root, path, {"version", "artboard", "origin", "patterns", "customColors",
                               "gradients", "layers"});
    const JsonPath versionPath = path.Key("version");
    const std::int64_t version = Integer(Required(root, "version", path), versionPath, 0, INT32_MAX);
    if (version != kFormatVersion)
      Refuse(versionPath, "unsupported version " + std::to_string(version) +
                              " (this host reads version " + std::to_string(kFormatVersion) + ")");
    if (const JsonValue* artboard = Member(root, "artboard"))
      BuildArtboard(*artboard, path.Key("artboard"));
    // Without the key the document keeps the origin it was created with; the same holds for the
    // artboard above.
    if (const JsonValue* origin = Member(root, "origin"))
      document_.SetOrigin(Point(*origin, path.Key("origin")));
    // First of two passes over the patterns: names and tile sizes only. The tile art waits for the
    // second pass below.
    if (const JsonValue* patterns = Member(root, "patterns"))
      BuildPatterns(*patterns, path.Key("patterns"));
    if (const JsonValue* colors = Member(root, "customColors"))
      BuildCustomColors(*colors, path.Key("customColors"));
    if (const JsonValue* gradients = Member(root, "gradients"))
      BuildGradients(*gradients, path.Key("gradients"));
    // Tile art may be painted with every colour but patterns, so it comes after the others.
    if (const JsonValue* patterns = Member(root, "patterns"))
      BuildPatternTiles(*patterns, path.Key("patterns"));
    // Layers are the one section besides the version that must be present; a document without
    // artboard, origin or definitions still loads.
    BuildLayers(Required(root, "layers", path), path.Key("layers"));
    // Has to stay last, since the calls above change the document while building it, and a
    // document just loaded should not count as modified.
    document_.ClearModified();
  }

 private:
  // Starts from the default setup and overwrites what the file gives. Width and height are
  // required once there is an artboard object; the page view and the output resolution fall back
  // to the defaults, while showPlacedImages falls back to true here, whatever the default setup
  // says.
  void BuildArtboard(const JsonValue& value, const JsonPath& path) {
    RequireObject(value, path, {"width", "height", "showPlacedImages", "pageView",
                                "outputResolution"});
    platform::DocumentSetup setup = DefaultDocumentSetup();
    setup.width = RequiredFloat(value, "width", path, kMinArtboardSize, kMaxArtboardSize);
    setup.height = RequiredFloat(value, "height", path, kMinArtboardSize, kMaxArtboardSize);
    setup.showPlacedImages = OptionalBoolean(value, "showPlacedImages", path, true) ? 1 : 0;
    if (const JsonValue* pageView = Member(value, "pageView"))
      setup.pageView =
          static_cast<std::int16_t>(Integer(*pageView, path.Key("pageView"), 0, INT16_MAX));
    setup.outputResolution = OptionalFloat(value, "outputResolution", path, 1.0,
                                           kMaxOutputResolution, setup.outputResolution);
    document_.SetSetup(setup);
  }

  template <typename Definition>
  std::string DefinitionName(const JsonValue& value, const JsonPath& path,
                             const std::unordered_map<std::string, Definition*>& names,
                             std::string_view what) {
    // Shared by the three kinds of definition. It checks the name against the map of its own kind
    // only, so a pattern and a gradient may bear the same name. It does not enter the name; the
    // caller does that once the definition exists.
    const JsonPath namePath = path.Key("name");
    std::string name(Text(Required(value, "name", path), namePath, false));
    if (names.contains(name))
      Refuse(namePath, "a second " + std::string(what) + " named " + Quoted(name));
    return name;
  }

  // Array checks the type and the count before the loop, so the loop and the later tile pass can
  // go straight to the elements.
  void BuildPatterns(const JsonValue& value, const JsonPath& path) {
    Array(value, path, kMaxPatterns, "patterns");
    std::size_t i = 0;
    for (const JsonValue& item : value.Elements()) {
      const JsonPath itemPath = path.Index(i++);
      RequireObject(item, itemPath, {"name", "tileWidth", "tileHeight", "art"});
      std::string name = DefinitionName(item, itemPath, patterns_, "pattern");
      // The definition joins the document before its tile size has been read. A refusal further
      // down leaves it half filled, which does no harm because the whole document is then
      // discarded.
      PatternDefinition* pattern = document_.AddPattern();
      pattern->name = name;
      // A missing size is stored as 0, which the check below accepts only for a pattern without
      // art.
      pattern->tileWidth = OptionalFloat(item, "tileWidth", itemPath, 0.0, kMaxCoordinate, 0.0f);
      pattern->tileHeight = OptionalFloat(item, "tileHeight", itemPath, 0.0, kMaxCoordinate, 0.0f);
      // With art, a tileWidth of 20 and no tileHeight gives 20 x 0 and is refused. The path names
      // the pattern and not a key, as either size may be the one missing.
      if (Member(item, "art") != nullptr && (pattern->tileWidth <= 0.0f || pattern->tileHeight <= 0.0f))
        Refuse(itemPath, "a pattern with tile art needs a tileWidth and a tileHeight above 0");
      // The name is moved here, so it must already have been copied into the definition above.
      patterns_.emplace(std::move(name), pattern);
    }
  }

  // The tile art of each pattern, in the pattern's tile group on the document's tile layer.
  void BuildPatternTiles(const JsonValue& value, const JsonPath& path) {
    // Item i of the array belongs to entry i of the document's patterns, because BuildPatterns
    // added one definition per item in the same order. The index advances before the test for art,
    // so a pattern without art does not shift those after it.
    std::size_t i = 0;
    for (const JsonValue& item : value.Elements()) {
      const JsonPath itemPath = path.Index(i);
      PatternDefinition& pattern = *document_.Patterns()[i++];
      const JsonValue* art = Member(item, "art");
      if (art == nullptr) continue;
      // The tile group is an art object itself and counts towards the limit, hence this check in
      // addition to the one BuildArt makes for the art inside the group.
      if (document_.ArtCount() >= kMaxArtObjects)
        Refuse(itemPath, "more than " + std::to_string(kMaxArtObjects) + " art objects in the document");
      if (document_.NewPatternTile(pattern) != platform::kNoError)
        Refuse(itemPath, "the tile art cannot be added");
      // ReadColor looks at this flag however deep in the tile art it is called. A refusal skips
      // the reset, but it also ends the build, so no later colour sees a stale flag.
      inTile_ = true;
      // The tile group takes level 1, so its art starts at level 2 and has 63 levels left of the
      // 64.
      BuildArtList(*art, itemPath.Key("art"), *pattern.tile->layer, pattern.tile, 2);
      inTile_ = false;
    }
  }

  // The kind is read first because it decides which keys are allowed: a four-colour definition
  // with a "red" key is refused, as is a three-colour one with "cyan". Kinds other than the
  // four-colour one are read as red, green and blue.
  void BuildCustomColors(const JsonValue& value, const JsonPath& path) {
    Array(value, path, kMaxCustomColors, "custom colours");
    std::size_t i = 0;
    for (const JsonValue& item : value.Elements()) {
      const JsonPath itemPath = path.Index(i++);
      // Needed ahead of RequireObject, since the kind is looked up in the item before its set of
      // keys is known.
      if (!item.IsObject()) Refuse(itemPath, "must be an object");
      const JsonPath kindPath = itemPath.Key("kind");
      const std::string_view kindName = Text(Required(item, "kind", itemPath), kindPath, false);
      const std::optional<std::int32_t> kind = CustomColorKindNamed(kindName);
      if (!kind) Refuse(kindPath, "unknown custom colour kind " + Quoted(kindName));
      CustomColorValue colorValue;
      if (*kind == platform::kCustomFourColor) {
        RequireObject(item, itemPath, {"name", "kind", "cyan", "magenta", "yellow", "black"});
        colorValue = ReadFourColor(item, itemPath);
      } else {
        RequireObject(item, itemPath, {"name", "kind", "red", "green", "blue"});
        colorValue = ReadThreeColor(item, itemPath);
      }
      std::string name = DefinitionName(item, itemPath, customColors_, "custom colour");
      // By now the kind, the components and the name have all been accepted, so what is added is
      // complete.
      CustomColorDefinition* definition = document_.AddCustomColor();
      definition->name = name;
      definition->value = colorValue;
      customColors_.emplace(std::move(name), definition);
    }
  }

  // Runs after BuildCustomColors because a stop may refer to a custom colour by name.
  void BuildGradients(const JsonValue& value, const JsonPath& path) {
    Array(value, path, kMaxGradients, "gradients");
    std::size_t i = 0;
    for (const JsonValue& item : value.Elements()) {
      const JsonPath itemPath = path.Index(i++);
      RequireObject(item, itemPath, {"name", "type", "stops"});
      std::string name = DefinitionName(item, itemPath, gradients_, "gradient");
      // Used when the file gives no type; a type that is present but unknown is refused and does
      // not fall back to linear.
      std::int16_t type = platform::kGradientLinear;
      if (const JsonValue* typeValue = Member(item, "type")) {
        const JsonPath typePath = itemPath.Key("type");
        const std::string_view typeName = Text(*typeValue, typePath, false);
        const std::optional<std::int16_t> named = GradientTypeNamed(typeName);
        if (!named) Refuse(typePath, "unknown gradient type " + Quoted(typeName));
        type = *named;
      }
      const JsonPath stopsPath = itemPath.Key("stops");
      const JsonValue& stops = Array(Required(item, "stops", itemPath), stopsPath,
                                     kMaxGradientStops, "stops in a gradient");
      // A gradient fill without stops is no fill at all; the host never makes one.
      if (stops.Empty()) Refuse(stopsPath, "a gradient needs at least one stop");
      // The stops are read into a local list first, and the gradient is added to the document only
      // when all of them have been accepted. They keep the order of the file.
      std::vector<GradientStop> readStops;
      readStops.reserve(stops.Size());
      std::size_t s = 0;
      for (const JsonValue& stop : stops.Elements())
        readStops.push_back(ReadGradientStop(stop, stopsPath.Index(s++)));
      Gradient* gradient = document_.AddGradient();
      gradient->name = name;
      gradient->type = type;
      gradient->stops = std::move(readStops);
      gradients_.emplace(std::move(name), gradient);
    }
  }

  // Ramp point and midpoint both run from 0 to 100. A stop without a midpoint gets 50, halfway.
  GradientStop ReadGradientStop(const JsonValue& value, const JsonPath& path) {
    RequireObject(value, path, {"ramp", "midpoint", "color"});
    GradientStop stop;
    stop.rampPoint = RequiredFloat(value, "ramp", path, 0.0, 100.0);
    stop.midPoint = OptionalFloat(value, "midpoint", path, 0.0, 100.0, 50.0f);
    stop.color = ReadColor(Required(value, "color", path), path.Key("color"),
                           ColorUse::kGradientStop);
    return stop;
  }

  // The values fill the fields of FourColor by position, so they must stay in this order. A braced
  // list is evaluated from left to right, so when several components are wrong, the refusal is
  // about the first of them. The caller has already checked the set of keys.
  platform::FourColor ReadFourColor(const JsonValue& value, const JsonPath& path) {
    return {RequiredFloat(value, "cyan", path, 0.0, 1.0),
            RequiredFloat(value, "magenta", path, 0.0, 1.0),
            RequiredFloat(value, "yellow", path, 0.0, 1.0),
            RequiredFloat(value, "black", path, 0.0, 1.0)};
  }

  // Serves paints as well as custom colour definitions, and like ReadFourColor fills the fields by
  // position and leaves the key check to the caller.
  platform::ThreeColor ReadThreeColor(const JsonValue& value, const JsonPath& path) {
    return {RequiredFloat(value, "red", path, 0.0, 1.0),
            RequiredFloat(value, "green", path, 0.0, 1.0),
            RequiredFloat(value, "blue", path, 0.0, 1.0)};
  }

  // A reference by name, or null for a paint without a definition.
  template <typename Definition>
  const Definition* Reference(const JsonValue& object, std::string_view key, const JsonPath& path,
                              const std::unordered_map<std::string, Definition*>& names,
                              std::string_view what) {
    // The key itself must be there; leaving a paint without a definition takes an explicit null.
    // So "pattern": null gives a null pointer, while a missing "pattern" key is refused.
    const JsonValue& value = Required(object, key, path);
    if (value.IsNull()) return nullptr;
    const JsonPath keyPath = path.Key(key);
    const std::string name(Text(value, keyPath, false));
    // Finds what has been noted up to now and nothing later, which is why Build finishes the
    // definitions before the art that uses them.
    const auto found = names.find(name);
    if (found == names.end())
      Refuse(keyPath, "no " + std::string(what) + " is named " + Quoted(name));
    return found->second;
  }

  // Reads the kind, rejects kinds that do not fit the place of use, and only then checks the keys,
  // which differ from kind to kind. The result is stored by value, but pattern, custom colour and
  // gradient paints hold a pointer to a definition the document owns.
  Color ReadColor(const JsonValue& value, const JsonPath& path, ColorUse use) {
    if (!value.IsObject()) Refuse(path, "must be an object");
    const JsonPath kindPath = path.Key("kind");
    const std::string_view kindName = Text(Required(value, "kind", path), kindPath, false);
    const std::optional<std::int32_t> kind = ColorKindNamed(kindName);
    if (!kind) Refuse(kindPath, "unknown colour kind " + Quoted(kindName));
    // Grey, four-colour, three-colour and custom colours pass this check. Gradient stops never
    // refer to gradients or patterns, so definitions cannot form a cycle through them.
    if (use != ColorUse::kPaint &&
        (*kind == platform::kColorPattern || *kind == platform::kColorGradient))
      Refuse(kindPath, std::string(use == ColorUse::kGradientStop ? "a gradient stop" : "a mesh vertex") +
                           " cannot hold a " + std::string(kindName) + " colour");
    // A pattern's tiles painted with patterns could repeat without end.
    if (inTile_ && *kind == platform::kColorPattern)
      Refuse(kindPath, "the tile art of a pattern cannot be painted with a pattern");
    switch (*kind) {
      case platform::kColorGrey:
        RequireObject(value, path, {"kind", "grey"});
        return platform::GreyColor{RequiredFloat(value, "grey", path, 0.0, 1.0)};
      case platform::kColorFourColor:
        RequireObject(value, path, {"kind", "cyan", "magenta", "yellow", "black"});
        return ReadFourColor(value, path);
      case platform::kColorPattern: {
        RequireObject(value, path, {"kind", "pattern", "matrix"});
        PatternPaint paint;
        paint.pattern = Reference(value, "pattern", path, patterns_, "pattern");
        // Without a matrix the paint keeps the one PatternPaint starts with; gradient paints below
        // treat a missing origin or matrix in the same way.
        if (const JsonValue* matrix = Member(value, "matrix"))
          paint.matrix = ReadMatrix(*matrix, path.Key("matrix"));
        return paint;
      }
      case platform::kColorCustom: {
        RequireObject(value, path, {"kind", "customColor", "tint"});
        CustomColorPaint paint;
        paint.color = Reference(value, "customColor", path, customColors_, "custom colour");
        // A missing tint is stored as 0.
        paint.tint = OptionalFloat(value, "tint", path, 0.0, 1.0, 0.0f);
        return paint;
      }
      case platform::kColorGradient:
        return ReadGradientPaint(value, path);
      // Takes any kind without a case of its own as red, green and blue. A kind newly added to
      // ColorKindNamed therefore needs a case here, or its own keys are refused as unknown.
      default:
        RequireObject(value, path, {"kind", "red", "green", "blue"});
        return ReadThreeColor(value, path);
    }
  }

  // The gradient reference is the one required key besides the kind, and it may be null. Angles
  // are accepted from -360 to 360 degrees and kept as given, so -90 is not turned into 270.
  GradientPaint ReadGradientPaint(const JsonValue& value, const JsonPath& path) {
    RequireObject(value, path,
                  {"kind", "gradient", "origin", "angle", "length", "matrix", "highlight"});
    GradientPaint paint;
    paint.gradient = Reference(value, "gradient", path, gradients_, "gradient");
    if (const JsonValue* origin = Member(value, "origin"))
      paint.origin = Point(*origin, path.Key("origin"));
    paint.angle = OptionalFloat(value, "angle", path, -kMaxGradientAngle, kMaxGradientAngle, 0.0f);
    paint.length = OptionalFloat(value, "length", path, 0.0, kMaxGradientLength, 0.0f);
    if (const JsonValue* matrix = Member(value, "matrix"))
      paint.matrix = ReadMatrix(*matrix, path.Key("matrix"));
    paint.highlightFactor = OptionalFloat(value, "highlight", path, 0.0, 1.0, 0.0f);
    return paint;
  }

  // [a, b, c, d, tx, ty]
  platform::HostMatrix ReadMatrix(const JsonValue& value, const JsonPath& path) {
    // The exact size matters beyond the message: the loop below writes one array slot per element,
    // and there are six slots.
    if (!value.IsArray() || value.Size() != 6) Refuse(path, "must be an array [a, b, c, d, tx, ty]");
    float numbers[6];
    std::size_t i = 0;
    for (const JsonValue& item : value.Elements()) {
      // The first four numbers are factors, limited to 1000 either way; the last two are
      // distances, limited like page coordinates. [1, 0, 0, 1, 5000, 0] is accepted with a shift
      // of 5000, but 5000 in the first place is refused.
      const double limit = i < 4 ? kMaxMatrixFactor : kMaxCoordinate;
      numbers[i] = Float(item, path.Index(i), -limit, limit);
      ++i;
    }
    return {numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]};
  }

  // Layers are added in the order of the file. One without a name keeps what AddLayer gave it, and
  // visible and editable are true unless the file says otherwise.
  void BuildLayers(const JsonValue& value, const JsonPath& path) {
    Array(value, path, kMaxLayers, "layers");
    std::size_t i = 0;
    for (const JsonValue& item : value.Elements()) {
      const JsonPath layerPath = path.Index(i++);
      RequireObject(item, layerPath, {"name", "visible", "editable", "art"});
      Layer* layer = document_.AddLayer();
      if (const JsonValue* name = Member(item, "name"))
        layer->name = Text(*name, layerPath.Key("name"), true);
      layer->visible = OptionalBoolean(item, "visible", layerPath, true);
      layer->editable = OptionalBoolean(item, "editable", layerPath, true);
      // A null parent tells BuildArt to append to the layer itself; the art starts at level 1.
      if (const JsonValue* art = Member(item, "art"))
        BuildArtList(*art, layerPath.Key("art"), *layer, nullptr, 1);
    }
  }

  void BuildArtList(const JsonValue& value, const JsonPath& path, Layer& layer, Art* parent,
                    int level) {
    // BuildArtList and BuildArt call each other, through BuildChildren, down the art tree, and the
    // level bounds that recursion. The length of a list is not limited here, because BuildArt
    // checks the total over the document for each object.
    if (!value.IsArray()) Refuse(path, "must be an array");
    // An empty list is let through at any level: a group at level 64 may have "art": [], but one
    // child in it would be at level 65 and is refused.
    if (!value.Empty() && level > kMaxArtNesting)
      Refuse(path, "art nested deeper than " + std::to_string(kMaxArtNesting) + " levels");
    std::size_t i = 0;
    for (const JsonValue& item : value.Elements()) BuildArt(item, path.Index(i++), layer, parent, level);
  }

  // The keys of each kind: the generic ones and those of its payload.
  void CheckArtKeys(const JsonValue& value, const JsonPath& path, std::int16_t type,
                    std::string_view kindName) {
    // The keys allowed here and those read by the builder of the kind must be kept in step. A key
    // read there but missing here refuses the file before the builder runs; one listed here but
    // not read is silently dropped.
    switch (type) {
      case platform::kArtTypeGroup:
        RequireObject(value, path, {"kind", "name", "selected", "locked", "hidden", "clipped", "art"});
        return;
      case platform::kArtTypeCompoundPath:
        RequireObject(value, path, {"kind", "name", "selected", "locked", "hidden", "art"});
        return;
      case platform::kArtTypePath:
      case platform::kArtTypeMystery:
        RequireObject(value, path, {"kind", "name", "selected", "locked", "hidden", "closed",
                                    "guide", "segments", "style"});
        return;
      case platform::kArtTypeRaster:
        RequireObject(value, path, {"kind", "name", "selected", "locked", "hidden", "image",
                                    "pixels", "matrix"});
        return;
      case platform::kArtTypeText:
        // Text held its characters in child art once; now it holds runs.
        if (Member(value, "art") != nullptr)
          Refuse(path.Key("art"), "text art holds \"runs\" of characters, not art");
        RequireObject(value, path, {"kind", "name", "selected", "locked", "hidden", "position",
                                    "matrix", "runs"});
        return;
      case platform::kArtTypePluginArt:
        RequireObject(value, path, {"kind", "name", "selected", "locked", "hidden", "pluginName",
                                    "art"});
        return;
      case platform::kArtTypeMesh:
        RequireObject(value, path, {"kind", "name", "selected", "locked", "hidden", "columns",
                                    "rows", "vertices"});
        return;
      case platform::kArtTypeGeneric:
        RequireObject(value, path, {"kind", "name", "selected", "locked", "hidden", "art"});
        return;
      default:
        // Kinds whose own content comes later: their keys are refused as not supported yet.
        if (IsContainerType(type))
          RequireObject(value, path, {"kind", "name", "selected", "locked", "hidden", "art"},
                        ExtraKeys::kNotSupportedYet, kindName);
        else
          RequireObject(value, path, {"kind", "name", "selected", "locked", "hidden"},
                        ExtraKeys::kNotSupportedYet, kindName);
        return;
    }
  }

  // Checks everything that can be judged from the kind, the parent, the keys and the count, then
  // creates the object in the document and fills it in place. The object has to exist before its
  // children, since they are appended to it.
  void BuildArt(const JsonValue& value, const JsonPath& path, Layer& layer, Art* parent,
                int level) {
    if (!value.IsObject()) Refuse(path, "must be an object");
    const JsonPath kindPath = path.Key("kind");
    const std::string_view kindName = Text(Required(value, "kind", path), kindPath, false);
    const std::optional<std::int16_t> type = ArtKindNamed(kindName);
    if (!type) Refuse(kindPath, "unknown art kind " + Quoted(kindName));
    // Art directly on a layer has no parent and skips this test. Asking here and not leaving it to
    // AppendChild allows a message that gives the reason.
    if (parent != nullptr && !HostMayHoldChild(*parent, *type)) {
      // Tells apart the two reasons for a refusal. The first covers generic art and also
      // containers at any depth inside its drawing.
      if (HoldsPrivateDrawing(parent->type) || IsInPrivateDrawing(*parent))
        Refuse(kindPath, "the drawing of generic art holds plain art only (groups, paths, "
                         "compound paths, mystery paths and raster art), not " + Quoted(kindName));
      Refuse(kindPath, "a compound path holds paths only, not " + Quoted(kindName));
    }
    CheckArtKeys(value, path, *type, kindName);
    // Tested before the object is added, so a document can reach exactly 100000 objects and the
    // next one is refused. Tile art of patterns is built through here as well.
    if (document_.ArtCount() >= kMaxArtObjects)
      Refuse(path, "more than " + std::to_string(kMaxArtObjects) + " art objects in the document");

    Art* art = nullptr;
    const platform::HostError added = parent != nullptr
                                          ? document_.AppendChild(*parent, *type, &art)
                                          : document_.AppendArt(layer, *type, &art);
    // The remaining refusals of the document end here; past this line the art pointer is set.
    if (added != platform::kNoError) Refuse(path, "the art cannot be added here");

    // Common to all kinds, so it comes before the switch on the kind.
    ReadGenericFields(value, path, *art);
    switch (*type) {
      case platform::kArtTypeGroup:
        BuildGroup(value, path, layer, *art, level);
        return;
      case platform::kArtTypePath:
      case platform::kArtTypeMystery:
        BuildPath(value, path, *art);
        return;
      case platform::kArtTypeRaster:
        BuildRaster(value, path, *art);
        return;
      case platform::kArtTypeText:
        BuildText(value, path, *art);
        return;
      case platform::kArtTypePluginArt:
        if (const JsonValue* name = Member(value, "pluginName"))
          art->pluginName = Text(*name, path.Key("pluginName"), true);
        BuildChildren(value, path, layer, *art, level);
        return;
      case platform::kArtTypeMesh:
        BuildMesh(value, path, *art);
        return;
      case platform::kArtTypeGeneric:
        // Its children are its private drawing.
        BuildChildren(value, path, layer, *art, level);
        return;
      default:
        // Compound paths, text paths and text runs hold children; placed art holds the
        // generic fields only.
        if (IsContainerType(*type)) BuildChildren(value, path, layer, *art, level);
        return;
    }
  }

  // Attribute bits are added and never cleared: false and a missing key have the same effect and
  // leave the attributes as the document set them on creation.
  void ReadGenericFields(const JsonValue& value, const JsonPath& path, Art& art) {
    if (const JsonValue* name = Member(value, "name")) art.name = Text(*name, path.Key("name"), true);
    if (OptionalBoolean(value, "selected", path, false)) art.attributes |= platform::kArtSelected;
    if (OptionalBoolean(value, "locked", path, false)) art.attributes |= platform::kArtLocked;
    if (OptionalBoolean(value, "hidden", path, false)) art.attributes |= platform::kArtHidden;
  }

  void BuildGroup(const JsonValue& value, const JsonPath& path, Layer& layer, Art& art, int level) {
    art.clipped = OptionalBoolean(value, "clipped", path, false);
    BuildChildren(value, path, layer, art, level);
  }

  // The one place where the level grows. A container without an "art" key simply stays empty.
  void BuildChildren(const JsonValue& value, const JsonPath& path, Layer& layer, Art& art,
                     int level) {
    if (const JsonValue* children = Member(value, "art"))
      BuildArtList(*children, path.Key("art"), layer, &art, level + 1);
  }

  void BuildRaster(const JsonValue& value, const JsonPath& path, Art& art) {
    // ReadRasterArt returns its refusal as text where the other readers throw; it is thrown on
    // from here so that LoadDocumentText handles both alike. The folder lets it find image files
    // named relative to the document.
    if (std::optional<std::string> refusal = ReadRasterArt(value, path.Text(), folder_, document_, art))
      throw Refusal{std::move(*refusal)};
  }

  // Collects the whole content in a local object and hands it over in one SetText call, where the
  // limits over the whole document are applied. Text without runs is accepted.
  void BuildText(const JsonValue& value, const JsonPath& path, Art& art) {
    TextContent content;
    const JsonValue* position = Member(value, "position");
    const JsonValue* matrix = Member(value, "matrix");
    if (position != nullptr && matrix != nullptr)
      Refuse(path, "text art has a \"position\" or a \"matrix\", not both");
    // A position is a short form of the matrix: it sets the shift and leaves the other four
    // factors at their defaults. A position of h 100, v 200 gives tx 100 and ty 200.
    if (position != nullptr) {
      const platform::HostPoint at = Point(*position, path.Key("position"));
      content.matrix.tx = at.h;
      content.matrix.ty = at.v;
    }
    if (matrix != nullptr) content.matrix = ReadMatrix(*matrix, path.Key("matrix"));
    if (const JsonValue* runs = Member(value, "runs")) {
      const JsonPath runsPath = path.Key("runs");
      Array(*runs, runsPath, kMaxTextRuns, "runs in a text");
      std::size_t bytes = 0;
      std::size_t i = 0;
      for (const JsonValue& item : runs->Elements()) {
        // The byte limit is for the text as a whole, so each run is told what the earlier ones
        // left. After a run of 65000 bytes the next may have 535. A run larger than its room is
        // refused, so the subtraction cannot go below zero.
        content.runs.push_back(ReadTextRun(item, runsPath.Index(i++), kMaxTextBytes - bytes));
        bytes += content.runs.back().characters.size();
      }
    }
    // ReadGlyphs limits the glyphs of one run; the sum over the runs is known only here.
    if (CarriedGlyphCount(content) > kMaxTextGlyphs)
      Refuse(path.Key("runs"), "more than " + std::to_string(kMaxTextGlyphs) + " glyphs in one text");
    // SetText reports failure without saying which limit was met, so the message lists all three.
    // Segments are among them because glyph outlines count as segments of the document.
    if (document_.SetText(art, std::move(content)) != platform::kNoError)
      Refuse(path, "more than " + std::to_string(kMaxTextBytesPerDocument) +
                       " bytes of characters, " + std::to_string(kMaxTextRunsPerDocument) +
                       " text runs or " + std::to_string(kMaxSegmentsPerDocument) +
                       " segments in the document");
  }

  // room: the bytes of characters the text has left.
  TextRun ReadTextRun(const JsonValue& value, const JsonPath& path, std::size_t room) {
    RequireObject(value, path, {"characters", "fontFamily", "fontStyle", "fontSize", "style", "glyphs"});
    TextRun run;
    const JsonPath charactersPath = path.Key("characters");
    const JsonValue& characters = Required(value, "characters", path);
    // Tested here so that the message gives the limit of the text and not the room left: a run too
    // long for the last 535 bytes is told about 65535. A value that is not a string passes by and
    // is left to LongText.
    if (characters.IsString() && characters.StringValue().size() > room)
      Refuse(charactersPath, "more than " + std::to_string(kMaxTextBytes) +
                                 " bytes of characters in one text");
    run.characters = LongText(characters, charactersPath, room);
    run.fontFamily = Text(Required(value, "fontFamily", path), path.Key("fontFamily"), false);
    if (const JsonValue* style = Member(value, "fontStyle"))
      run.fontStyle = Text(*style, path.Key("fontStyle"), true);
    // A run without a size gets 12.
    run.fontSize = OptionalFloat(value, "fontSize", path, kMinFontSize, kMaxFontSize, 12.0f);
    // A run without a style keeps the paint TextRun starts with.
    if (const JsonValue* style = Member(value, "style"))
      run.paint = ReadStyle(*style, path.Key("style"), StyleUse::kTextRun);
    if (const JsonValue* glyphs = Member(value, "glyphs")) run.glyphs = ReadGlyphs(*glyphs, path.Key("glyphs"));
    return run;
  }

  // Each glyph an array of contours, each contour an array of segments (as a path's).
  std::vector<GlyphContours> ReadGlyphs(const JsonValue& value, const JsonPath& path) {
    // A glyph may have no contours at all, as a space has none, but a contour that is present
    // needs a segment. Runs without a "glyphs" key never come here.
    Array(value, path, kMaxTextGlyphs, "glyphs in a text run");
    std::vector<GlyphContours> glyphs;
    glyphs.reserve(value.Size());
    std::size_t g = 0;
    for (const JsonValue& glyph : value.Elements()) {
      const JsonPath glyphPath = path.Index(g++);
      Array(glyph, glyphPath, kMaxGlyphContours, "contours in a glyph");
      // This reference and the one to the segments below point into vectors that grow, so they are
      // used only until the next element is added to the same vector.
      GlyphContours& contours = glyphs.emplace_back();
      std::size_t c = 0;
      for (const JsonValue& contour : glyph.Elements()) {
        const JsonPath contourPath = glyphPath.Index(c++);
        Array(contour, contourPath, kMaxSegmentsPerPath, "segments in a glyph's contour");
        if (contour.Size() == 0) Refuse(contourPath, "a glyph's contour has at least one segment");
        std::vector<Segment>& segments = contours.emplace_back();
        segments.reserve(contour.Size());
        std::size_t i = 0;
        for (const JsonValue& item : contour.Elements()) segments.push_back(ReadSegment(item, contourPath.Index(i++)));
      }
    }
    return glyphs;
  }

  // Without a grid the mesh has no vertices; with one, every grid point has its vertex,
  // row by row (j outer, i inner).
  void BuildMesh(const JsonValue& value, const JsonPath& path, Art& art) {
    // Only when all three keys are missing is the mesh left without a grid. As soon as one is
    // there, the others are required.
    if (Member(value, "columns") == nullptr && Member(value, "rows") == nullptr &&
        Member(value, "vertices") == nullptr)
      return;
    MeshGrid grid;
    grid.columns = static_cast<std::int32_t>(
        Integer(Required(value, "columns", path), path.Key("columns"), 1, kMaxMeshPatches));
    grid.rows = static_cast<std::int32_t>(
        Integer(Required(value, "rows", path), path.Key("rows"), 1, kMaxMeshPatches));
    // A grid has one more vertex than patches along each axis: 3 x 2 patches make 4 x 3 = 12
    // vertices. The product is taken in 64 bits because 65535 x 65535 patches would give 65536 x
    // 65536 = 2^32, which 32 bits cannot hold.
    const std::uint64_t expected = (static_cast<std::uint64_t>(grid.columns) + 1) *
                                   (static_cast<std::uint64_t>(grid.rows) + 1);
    // Limits each axis alone does not: 1023 x 1023 patches make 1024 x 1024 = 1048576 vertices and
    // just fit, 1024 x 1023 do not.
    if (expected > kMaxMeshVertices)
      Refuse(path, "a mesh of " + std::to_string(grid.columns) + " x " + std::to_string(grid.rows) +
                       " patches has " + std::to_string(expected) + " vertices; a mesh may have at most " +
                       std::to_string(kMaxMeshVertices));
    const JsonPath verticesPath = path.Key("vertices");
    const JsonValue& vertices = Required(value, "vertices", path);
    if (!vertices.IsArray()) Refuse(verticesPath, "must be an array");
    // Must come before the resize and the loops, which index the grid by the position of an item
    // in the array.
    if (vertices.Size() != expected)
      Refuse(verticesPath, "a mesh of " + std::to_string(grid.columns) + " x " +
                               std::to_string(grid.rows) + " patches has " +
                               std::to_string(expected) + " vertices, not " +
                               std::to_string(vertices.Size()));
    grid.vertices.resize(static_cast<std::size_t>(expected));
    std::size_t n = 0;
    // First pass: points and colours. Tangents are only allowed for in the key check and read in
    // the second pass.
    for (const JsonValue& item : vertices.Elements()) {
      const JsonPath vertexPath = verticesPath.Index(n);
      RequireObject(item, vertexPath, {"point", "color", "tangents"});
      grid.vertices[n].point = Point(Required(item, "point", vertexPath), vertexPath.Key("point"));
      grid.vertices[n].color = ReadColor(Required(item, "color", vertexPath),
                                         vertexPath.Key("color"), ColorUse::kMeshVertex);
      ++n;
    }
    // Stands between the two passes on purpose. All points are in place by now, and the tangents
    // the file gives are written over the defaults afterwards, so a vertex may give some
    // directions and keep the default in the others.
    SetDefaultTangents(grid);
    n = 0;
    for (const JsonValue& item : vertices.Elements()) {
      if (const JsonValue* tangents = Member(item, "tangents")) {
        const JsonPath vertexPath = verticesPath.Index(n);
        ReadTangents(*tangents, vertexPath.Key("tangents"), grid, n);
      }
      ++n;
    }
    // The limit for one mesh was checked above; this one is for the sum over the document.
    if (document_.SetMesh(art, std::move(grid)) != platform::kNoError)
      Refuse(path, "more than " + std::to_string(kMaxMeshVerticesPerDocument) +
                       " mesh vertices in the document");
  }

  // Recovers the grid position from the index, as vertices are stored row by row. With 3 columns a
  // row has 4 vertices, so n = 6 is i = 6 % 4 = 2 and j = 6 / 4 = 1.
  void ReadTangents(const JsonValue& value, const JsonPath& path, MeshGrid& grid, std::size_t n) {
    RequireObject(value, path, {kTangentKeys[0], kTangentKeys[1], kTangentKeys[2], kTangentKeys[3]});
    const std::size_t width = static_cast<std::size_t>(grid.columns) + 1;
    const auto i = static_cast<std::int32_t>(n % width);
    const auto j = static_cast<std::int32_t>(n / width);
    for (int direction = 0; direction < kMeshTangentDirections; ++direction) {
      const JsonValue* control = Member(value, kTangentKeys[direction]);
      if (control == nullptr) continue;
      const JsonPath controlPath = path.Key(kTangentKeys[direction]);
      // A tangent leads towards a neighbouring vertex, so one that would point out of the grid is
      // refused. In the grid with 3 columns, vertex (3, 1) ends its row and cannot have "i+".
      if (!MeshNeighbour(grid, i, j, direction))
        Refuse(controlPath, "vertex (" + std::to_string(i) + ", " + std::to_string(j) +
                                ") has no neighbour in this direction");
      // The direction picks both the key and the slot, so kTangentKeys must keep the order of
      // MeshTangentIndex.
      grid.vertices[n].tangents[static_cast<std::size_t>(direction)] = Point(*control, controlPath);
    }
  }

  // Used for mystery paths too. Segments and style may both be missing; the path then keeps the
  // segments and style it was created with.
  void BuildPath(const JsonValue& value, const JsonPath& path, Art& art) {
    art.path.closed = OptionalBoolean(value, "closed", path, false);
    art.path.guide = OptionalBoolean(value, "guide", path, false);
    if (const JsonValue* segments = Member(value, "segments"))
      BuildSegments(*segments, path.Key("segments"), art);
    if (const JsonValue* style = Member(value, "style"))
      art.style = ReadStyle(*style, path.Key("style"), StyleUse::kPath);
  }

  void BuildSegments(const JsonValue& value, const JsonPath& path, Art& art) {
    Array(value, path, kMaxSegmentsPerPath, "segments in a path");
    // Makes the slots that the loop below fills by index, and counts them against the limit of the
    // document before any segment is read.
    if (document_.ResizePath(art, value.Size()) != platform::kNoError)
      Refuse(path, "more than " + std::to_string(kMaxSegmentsPerDocument) +
                       " segments in the document");
    std::size_t i = 0;
    for (const JsonValue& item : value.Elements()) {
      art.path.segments[i] = ReadSegment(item, path.Index(i));
      ++i;
    }
  }

  // Reads segments of paths and of glyph contours, in a short or a full form. The short form is a
  // bare point, for a segment whose control points both lie on the anchor.
  Segment ReadSegment(const JsonValue& value, const JsonPath& path) {
    Segment segment;
    if (value.IsArray()) {
      segment.anchor = segment.in = segment.out = Point(value, path);
      return segment;
    }
    RequireObject(value, path, {"anchor", "in", "out", "corner"});
    segment.anchor = Point(Required(value, "anchor", path), path.Key("anchor"));
    const JsonValue* in = Member(value, "in");
    const JsonValue* out = Member(value, "out");
    // A control point that is left out falls on the anchor, the same as in the short form, so
    // {"anchor": p} and p give the same three points.
    segment.in = in != nullptr ? Point(*in, path.Key("in")) : segment.anchor;
    segment.out = out != nullptr ? Point(*out, path.Key("out")) : segment.anchor;
    segment.corner = OptionalBoolean(value, "corner", path, false);
    return segment;
  }

  // Parts missing from the file keep what PathStyle starts with. The use decides which keys are
  // accepted, so the reading below needs no further distinction: a text run with a dash count or a
  // clip flag has been refused by then.
  PathStyle ReadStyle(const JsonValue& value, const JsonPath& path, StyleUse use) {
    if (use == StyleUse::kPath)
      RequireObject(value, path, {"fill", "stroke", "clip"});
    else
      RequireObject(value, path, {"fill", "stroke"});
    PathStyle style;
    if (const JsonValue* fill = Member(value, "fill")) {
      const JsonPath fillPath = path.Key("fill");
      RequireObject(*fill, fillPath, {"painted", "color"});
      // A fill object counts as painted unless it says otherwise, and a painted fill needs a
      // colour: {} is refused, {"painted": false} is accepted. A colour given with an unpainted
      // fill is still checked and kept. The stroke below follows the same rule.
      style.fillPaint = OptionalBoolean(*fill, "painted", fillPath, true);
      const JsonValue* color =
          style.fillPaint ? &Required(*fill, "color", fillPath) : Member(*fill, "color");
      if (color != nullptr) style.fill = ReadColor(*color, fillPath.Key("color"), ColorUse::kPaint);
    }
    if (const JsonValue* stroke = Member(value, "stroke")) {
      const JsonPath strokePath = path.Key("stroke");
      if (use == StyleUse::kPath)
        RequireObject(*stroke, strokePath, {"painted", "color", "width", "dashCount"});
      else
        RequireObject(*stroke, strokePath, {"painted", "color", "width"});
      style.strokePaint = OptionalBoolean(*stroke, "painted", strokePath, true);
      const JsonValue* color =
          style.strokePaint ? &Required(*stroke, "color", strokePath) : Member(*stroke, "color");
      if (color != nullptr)
        style.stroke = ReadColor(*color, strokePath.Key("color"), ColorUse::kPaint);
      // The fallback of 1 applies when there is a stroke object without a width; without a stroke
      // object the width of PathStyle stands.
      style.strokeWidth = OptionalFloat(*stroke, "width", strokePath, 0.0, kMaxStrokeWidth, 1.0f);
      if (const JsonValue* dashCount = Member(*stroke, "dashCount"))
        style.dashCount = static_cast<std::int16_t>(
            Integer(*dashCount, strokePath.Key("dashCount"), INT16_MIN, INT16_MAX));
    }
    // Comes out false for a text run, where the key cannot be present.
    style.clip = OptionalBoolean(value, "clip", path, false);
    return style;
  }

  // Owned by the caller, who discards it when the build is refused.
  Document& document_;
  std::filesystem::path folder_;  // image files are named relative to it
  // The three maps lead from a name to a definition the document owns. They rely on a definition
  // staying at its address while more are added.
  std::unordered_map<std::string, PatternDefinition*> patterns_;
  std::unordered_map<std::string, CustomColorDefinition*> customColors_;
  std::unordered_map<std::string, Gradient*> gradients_;
  bool inTile_ = false;  // building a pattern's tile art
};

}  // namespace

// The result has either a document or an error text, never both. The size is checked here as well
// as in LoadDocumentFile, because text can also arrive directly or from a JSON value.
DocumentLoad LoadDocumentText(std::string_view text, const std::filesystem::path& folder) {
  if (text.size() > kMaxDocumentBytes)
    return {nullptr, "the document is larger than " + std::to_string(kMaxDocumentBytes) + " bytes"};
  // The nesting limit leaves room for the deepest art. Art at level n sits 2n + 3 levels deep in
  // the JSON, which is 131 for level 64, and the remaining levels up to 160 take its runs, glyphs,
  // contours and points. The parsed tree must live until the build is over, since the builder
  // reads from it throughout.
  const JsonParse parsed = ParseJsonText(text, kMaxJsonNesting);
  if (!parsed.error.empty()) return {nullptr, parsed.error};
  auto document = std::make_unique<Document>();
  try {
    // Only a Refusal becomes an error text. Other exceptions, such as a failed allocation, go on
    // to the caller, and the document is freed on the way.
    DocumentBuilder(*document, folder).Build(parsed.tree.Root());
  } catch (const Refusal& refusal) {
    return {nullptr, refusal.message};
  }
  return {std::move(document), {}};
}

// Writes the value out as text and loads that, so the limits on size and nesting and the parsing
// are the same as for a file. Writing can fail, for instance on a string that is not valid UTF-8,
// and the library's message is then returned.
DocumentLoad LoadDocumentJson(const nlohmann::json& value, const std::filesystem::path& folder) {
  std::string text;
  try {
    text = value.dump();
  } catch (const nlohmann::json::exception& error) {
    return {nullptr, error.what()};
  }
  return LoadDocumentText(text, folder);
}

DocumentLoad LoadDocumentFile(const std::filesystem::path& file) {
  // The name is put in front of error messages in UTF-8 with forward slashes, whatever the
  // platform's own form of a path is.
  const std::u8string name = file.generic_u8string();
  const std::string prefix(reinterpret_cast<const char*>(name.c_str()), name.size());
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return {nullptr, prefix + ": cannot be opened"};
  std::string text;
  // Room for the whole file at once when its size is known and within the limit.
  std::error_code sizeError;
  // Serves only to reserve memory. The size may be unavailable or change while the file is read,
  // so the loop below does its own counting.
  const std::uintmax_t size = std::filesystem::file_size(file, sizeError);
  if (!sizeError && size <= kMaxDocumentBytes) text.reserve(static_cast<std::size_t>(size));
  char buffer[65536];
  // The last read usually comes up short and fails although it delivered bytes, so gcount is asked
  // as well. A file of 70000 bytes gives 65536, then 4464 with a failed stream, then 0, which ends
  // the loop.
  while (stream.read(buffer, sizeof buffer) || stream.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(stream.gcount()));
    // Tested after each block, so reading stops at most one buffer past the limit, even for a file
    // that has no known size.
    if (text.size() > kMaxDocumentBytes)
      return {nullptr, prefix + ": the document is larger than " +
                           std::to_string(kMaxDocumentBytes) + " bytes"};
  }
  // The loop ends in the same way at the end of the file and on a read error; bad() is set only by
  // the latter.
  if (stream.bad()) return {nullptr, prefix + ": cannot be read"};
  // Image files named in the document are looked for relative to the folder the document lies in.
  DocumentLoad load = LoadDocumentText(text, file.parent_path());
  if (!load.error.empty()) load.error = prefix + ": " + load.error;
  return load;
}

}  // namespace zelta::host
