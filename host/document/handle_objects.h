#pragma once
// The host's side of the opaque handle types of the contract. Each host object derives from
// its handle type, so a handle is simply a pointer to the object's base and no cast is ever
// needed to hand one out; a handle coming back is looked up in the document's registry of
// live objects before it is turned into the object again.
namespace platform {
struct ArtObject {};
struct LayerObject {};
struct ArtSetObject {};
struct GradientObject {};
struct CustomColorObject {};
struct PatternObject {};
struct MeshVertexIteratorObject {};
}  // namespace platform
