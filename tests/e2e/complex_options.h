#pragma once
// The four complex-object check boxes of the options dialog, what an export with them leaves
// changed in the document (the selection of the objects it converted, nothing else), and
// which documents need the services only the Linux host has (text outlines, rasterizing).
#include <string>
#include <vector>

#include "host/dialogs/user_action.h"
#include "host/document/document.h"
#include "host/document/document_snapshot.h"

namespace zelta::e2e {

#if ZELTA_HOST_TEXT
inline constexpr bool kHostExpandsText = true;
#else
inline constexpr bool kHostExpandsText = false;
#endif
#if ZELTA_HOST_RENDER
inline constexpr bool kHostRasterizes = true;
#else
inline constexpr bool kHostRasterizes = false;
#endif

struct ComplexChoice {
  bool text = false;
  bool patterns = false;  // also plug-in art and paths of many-stop gradients
  bool meshes = false;
  bool charts = false;
};
inline constexpr ComplexChoice kEveryComplexObject{true, true, true, true};
inline constexpr ComplexChoice kNoComplexObject{};

// "text, patterns, meshes, charts" with the ones that are on; "none".
std::string Describe(const ComplexChoice& choice);

// Options-dialog actions that set the four check boxes, followed by more.
std::vector<host::UserAction> ComplexOptions(const ComplexChoice& choice,
                                             std::vector<host::UserAction> more = {});

// DescribeDifferences, except that a visible object the choice converts, on a visible
// layer, may have lost its selection: the export deselects the sources it converts.
std::string DifferencesBesideConvertedSelection(const host::DocumentSnapshot& before,
                                                const host::DocumentSnapshot& after,
                                                const ComplexChoice& choice);

// Whether an export with this choice asks the host for a service this build lacks: text
// outlines for visible text, rasterizing for visible meshes and generic art, on visible
// layers.
bool NeedsMissingService(const host::Document& document, const ComplexChoice& choice);

}  // namespace zelta::e2e
