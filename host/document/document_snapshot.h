#pragma once
// Snapshots for checking that a document is exactly as it was: the written form of the
// document (origin, setup, definitions, layers, tree order, attributes, geometry, styles).
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

#include "host/document/document.h"

namespace zelta::host {

using DocumentSnapshot = nlohmann::ordered_json;

DocumentSnapshot TakeSnapshot(const Document& document);

// Empty when the snapshots are equal; otherwise one line per difference (at most maxLines),
// each naming the JSON pointer of the value that differs and the value it has in after.
std::string DescribeDifferences(const DocumentSnapshot& before, const DocumentSnapshot& after,
                                std::size_t maxLines = 8);

}  // namespace zelta::host
