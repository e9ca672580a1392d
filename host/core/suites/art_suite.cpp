// AI Art Suite: acquirable now; its operations wait for the document model of this host.
#include "host/core/suite_tables.h"
#include "host/core/unserved_operation.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kArtSuiteName;

HostError ZELTA_CALL NewArt(std::int16_t, std::int16_t, platform::ArtHandle,
                            platform::ArtHandle*) noexcept {
  return Unserved(kSuite, "NewArt");
}

HostError ZELTA_CALL DisposeArt(platform::ArtHandle) noexcept {
  return Unserved(kSuite, "DisposeArt");
}

HostError ZELTA_CALL DuplicateArt(platform::ArtHandle, std::int16_t, platform::ArtHandle,
                                  platform::ArtHandle*) noexcept {
  return Unserved(kSuite, "DuplicateArt");
}

HostError ZELTA_CALL GetArtType(platform::ArtHandle, std::int16_t*) noexcept {
  return Unserved(kSuite, "GetArtType");
}

HostError ZELTA_CALL GetFirstArtOfLayer(platform::LayerHandle, platform::ArtHandle*) noexcept {
  return Unserved(kSuite, "GetFirstArtOfLayer");
}

HostError ZELTA_CALL GetLayerOfArt(platform::ArtHandle, platform::LayerHandle*) noexcept {
  return Unserved(kSuite, "GetLayerOfArt");
}

HostError ZELTA_CALL GetArtParent(platform::ArtHandle, platform::ArtHandle*) noexcept {
  return Unserved(kSuite, "GetArtParent");
}

HostError ZELTA_CALL GetArtFirstChild(platform::ArtHandle, platform::ArtHandle*) noexcept {
  return Unserved(kSuite, "GetArtFirstChild");
}

HostError ZELTA_CALL GetArtSibling(platform::ArtHandle, platform::ArtHandle*) noexcept {
  return Unserved(kSuite, "GetArtSibling");
}

HostError ZELTA_CALL GetArtPriorSibling(platform::ArtHandle, platform::ArtHandle*) noexcept {
  return Unserved(kSuite, "GetArtPriorSibling");
}

HostError ZELTA_CALL GetArtUserAttributes(platform::ArtHandle, std::int32_t,
                                          std::int32_t*) noexcept {
  return Unserved(kSuite, "GetArtUserAttributes");
}

HostError ZELTA_CALL SetArtUserAttributes(platform::ArtHandle, std::int32_t,
                                          std::int32_t) noexcept {
  return Unserved(kSuite, "SetArtUserAttributes");
}

HostError ZELTA_CALL GetArtBounds(platform::ArtHandle, platform::HostRect*) noexcept {
  return Unserved(kSuite, "GetArtBounds");
}

HostError ZELTA_CALL GetArtRotatedBounds(platform::ArtHandle, float, std::int32_t,
                                         platform::HostRect*) noexcept {
  return Unserved(kSuite, "GetArtRotatedBounds");
}

platform::HostBool ZELTA_CALL ValidArt(platform::ArtHandle) noexcept {
  return UnservedValue(kSuite, "ValidArt");
}

constexpr platform::ArtSuite kTable{NewArt,
                                    DisposeArt,
                                    DuplicateArt,
                                    GetArtType,
                                    GetFirstArtOfLayer,
                                    GetLayerOfArt,
                                    GetArtParent,
                                    GetArtFirstChild,
                                    GetArtSibling,
                                    GetArtPriorSibling,
                                    GetArtUserAttributes,
                                    SetArtUserAttributes,
                                    GetArtBounds,
                                    GetArtRotatedBounds,
                                    ValidArt};

}  // namespace

const platform::ArtSuite& ArtSuiteTable() { return kTable; }

}  // namespace zelta::host
