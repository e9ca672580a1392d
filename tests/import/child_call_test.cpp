/*
 * Runs work through CallInChildProcess and checks both outcomes: index 0 holds the strings the
 * work returned, index 1 a message telling how the child ended.
 */
#include "importer/child_call.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace zelta::importer {
namespace {

TEST(ChildCall, WhatTheChildReturnsArrivesWhole) {
  // More than a pipe holds, with bytes of every value and an empty string.
  std::string bytes;
  // 7 shares no factor with 256, so the low byte takes all 256 values before repeating.
  for (int index = 0; index < (1 << 20) + 3; ++index) bytes.push_back(static_cast<char>(index * 7));
  // The explicit length keeps the zero byte and the b after it.
  const std::vector<std::string> sent{"", bytes, std::string("a\0b", 3)};
  const auto called = CallInChildProcess([&] { return sent; }, 60);
  ASSERT_EQ(called.index(), 0u) << std::get<1>(called);
  EXPECT_EQ(std::get<0>(called), sent);
}

TEST(ChildCall, AChildThatDoesNotReturnIsReported) {
  struct Case {
    const char* name;
    // The lambdas below convert to this pointer because their unreachable returns give them the
    // vector type.
    std::vector<std::string> (*work)();
    unsigned cpuSeconds;
    std::string expected;
  };
  const Case cases[] = {
      {"aborts", [] { std::abort(); return std::vector<std::string>{}; }, 60, "it ended by signal 6 (Aborted)"},
      {"throws", [] { throw std::runtime_error("no"); return std::vector<std::string>{}; }, 60,
       "it failed (status 3)"},
      {"never ends", [] {
         // Volatile accesses keep the endless loop from being optimized away, and unsigned wraps
         // without undefined overflow.
         volatile unsigned spin = 0;
         for (;;) spin = spin + 1;
         return std::vector<std::string>{};
       }, 1, "it used more than 1 seconds of processor time"},
  };
  for (const Case& test : cases) {
    const auto called = CallInChildProcess(test.work, test.cpuSeconds);
    ASSERT_EQ(called.index(), 1u) << test.name;
    EXPECT_EQ(std::get<1>(called), test.expected) << test.name;
  }
}

}  // namespace
}  // namespace zelta::importer
