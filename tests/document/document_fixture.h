#pragma once
// Documents for the tests: loaded from JSON text, opened in the one host session, objects
// found by name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "host/core/host_session.h"
#include "host/document/document.h"
#include "host/document/document_loader.h"

namespace zelta::host {

inline Art* FindNamedArt(const Document& document, std::string_view name) {
  for (Art* art = document.FirstInDocumentOrder(); art != nullptr;
       art = document.NextInDocumentOrder(*art))
    if (art->name == name) return art;
  return nullptr;
}

inline std::string SourceFile(std::string_view relative) {
  const char* root = std::getenv("ZELTA_SOURCE_DIR");
  return std::string(root != nullptr ? root : ".") + "/" + std::string(relative);
}

class OpenDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override { Session().Reset(); }
  void TearDown() override { Session().Reset(); }

  static HostSession& Session() { return HostSession::Instance(); }
  static Document& Doc() { return *Session().CurrentDocument(); }

  // Opens the document or fails the test.
  static void Open(std::string_view text) {
    DocumentLoad load = LoadDocumentText(text);
    ASSERT_NE(load.document, nullptr) << load.error;
    Session().OpenDocument(std::move(load.document));
  }

  static Art* Named(std::string_view name) {
    Art* art = FindNamedArt(Doc(), name);
    EXPECT_NE(art, nullptr) << name;
    return art;
  }
};

}  // namespace zelta::host
