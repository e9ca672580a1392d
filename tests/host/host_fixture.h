#pragma once
// A fresh host for each test, with one known plug-in reference for the suites that check it.
#include <gtest/gtest.h>

#include <string>

#include "host/core/host_session.h"
#include "host/core/suite_tables.h"

namespace zelta::host {

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Session().Reset();
    plugin_ = Session().Plugins().Add(kPluginPath);
  }
  void TearDown() override {
    Session().Plugins().Remove(plugin_);
    Session().Reset();
  }

  static HostSession& Session() { return HostSession::Instance(); }
  static const platform::BasicSuite& Basic() { return BasicSuiteTable(); }

  // Acquires through the basic suite like a plug-in; fails the test if that is refused.
  template <typename Suite>
  static const Suite* Acquire(const char* name, std::int32_t version) {
    const void* suite = nullptr;
    EXPECT_EQ(Basic().AcquireSuite(name, version, &suite), platform::kNoError) << name;
    return static_cast<const Suite*>(suite);
  }

  static constexpr const char* kPluginPath = "/plugins/Zelta Writer.so";
  platform::PluginRef plugin_ = nullptr;
};

}  // namespace zelta::host
