/*
 * Reads the document's setup and modified flag, and reads or moves its origin. No call takes a
 * document handle.
 */
#pragma once
#include <cstdint>

#include "platform/calling_convention.h"
#include "platform/host_types.h"

namespace platform {

inline constexpr const char* kDocumentSuiteName = "AI Document Suite";
inline constexpr std::int32_t kDocumentSuiteVersion = 5;

struct DocumentSetup {
  float width;   // artboard, points
  float height;
  HostBool showPlacedImages;
  std::int16_t pageView;
  // At offset 16 under natural alignment: pageView takes bytes 12 and 13, then two bytes are
  // padding.
  float outputResolution;
};

struct DocumentSuite {
  HostError(ZELTA_CALL* GetDocumentOrigin)(HostPoint* origin);
  HostError(ZELTA_CALL* SetDocumentOrigin)(const HostPoint* origin);
  HostError(ZELTA_CALL* GetDocumentSetup)(DocumentSetup* setup);
  HostError(ZELTA_CALL* GetDocumentModified)(HostBool* modified);
};

}  // namespace platform
