#pragma once
// Plain types of the plug-in/host contract: fixed-width integers, floats and opaque handles
// only, so that the same declarations describe the 32-bit Windows layout and the natural
// layout of 64-bit builds.
#include <cstdint>

namespace platform {

// Every host operation answers one of these; 0 is success.
using HostError = std::int32_t;
// 32-bit boolean as the host passes it: 0 false, anything else true.
using HostBool = std::int32_t;

// The 32-bit value whose bytes, from the most significant, are the four characters.
constexpr HostError FourCharCode(char first, char second, char third, char fourth) {
  return static_cast<HostError>((static_cast<std::uint32_t>(static_cast<unsigned char>(first)) << 24) |
                                (static_cast<std::uint32_t>(static_cast<unsigned char>(second)) << 16) |
                                (static_cast<std::uint32_t>(static_cast<unsigned char>(third)) << 8) |
                                static_cast<std::uint32_t>(static_cast<unsigned char>(fourth)));
}

// Opaque host objects. The plug-in only stores and passes these pointers.
struct PluginObject;
struct ArtObject;
struct LayerObject;
struct ArtSetObject;
struct GradientObject;
struct CustomColorObject;
struct PatternObject;
struct MenuItemObject;
struct FileFormatObject;
struct MeshVertexIteratorObject;
struct DialogObject;
struct ItemObject;
struct ListObject;
struct EntryObject;
struct NotifierObject;

using PluginRef = PluginObject*;
using ArtHandle = ArtObject*;
using LayerHandle = LayerObject*;
using ArtSetHandle = ArtSetObject*;
using GradientHandle = GradientObject*;
using CustomColorHandle = CustomColorObject*;
using PatternHandle = PatternObject*;
using MenuItemHandle = MenuItemObject*;
using FileFormatHandle = FileFormatObject*;
using MeshVertexIterator = MeshVertexIteratorObject*;
using DialogRef = DialogObject*;
using ItemRef = ItemObject*;
using ListRef = ListObject*;
using EntryRef = EntryObject*;
using NotifierRef = NotifierObject*;

// Host geometry: points, y axis up.
struct HostPoint {
  float h;
  float v;
};

struct HostRect {
  float left;
  float top;
  float right;
  float bottom;
};

// (x, y) -> (a*x + c*y + tx, b*x + d*y + ty)
struct HostMatrix {
  float a;
  float b;
  float c;
  float d;
  float tx;
  float ty;
};

}  // namespace platform
