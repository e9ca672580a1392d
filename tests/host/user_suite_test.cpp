/*
 * Tests the user suite: progress reports, polling for cancellation and the conversion of
 * length-prefixed decimal texts to float. The fixture puts a sink into the session that records
 * progress events, so a test can compare what the plug-in side sent with what arrived, in order.
 * The last test calls ParseDecimal directly, with texts too long for a one-byte length.
 */
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "host/core/decimal_text.h"
#include "platform/error_codes.h"
#include "tests/host/host_fixture.h"

namespace zelta::host {
namespace {

class UserSuiteTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    user_ = Acquire<platform::UserSuite>(platform::kUserSuiteName, platform::kUserSuiteVersion);
    ASSERT_NE(user_, nullptr);
    // The sink holds a pointer to this fixture and appends to events_. It must be removed before
    // the fixture is destroyed, which TearDown does before the base class cleans up.
    Session().User().SetProgressSink([this](const ProgressEvent& e) { events_.push_back(e); });
  }
  void TearDown() override {
    Session().User().SetProgressSink(nullptr);
    HostTest::TearDown();
  }

  platform::HostError StringToReal(const std::string& text, float* value) const {
    std::vector<unsigned char> bytes(text.size() + 1);
    // One byte holds the length, so texts may have up to 255 characters. The buffer ends with the
    // last character and has no NUL to stop at.
    bytes[0] = static_cast<unsigned char>(text.size());
    std::memcpy(bytes.data() + 1, text.data(), text.size());
    return user_->StringToReal(bytes.data(), value);
  }

  const platform::UserSuite* user_ = nullptr;
  std::vector<ProgressEvent> events_;
};

TEST_F(UserSuiteTest, ProgressGoesToTheSinkAsGiven) {
  EXPECT_EQ(user_->SetProgressText("Writing Zelta ZMV file..."), platform::kNoError);
  // Wrapped 32-bit products arrive as they are.
  EXPECT_EQ(user_->UpdateProgress(150000, -1294967296), platform::kNoError);
  EXPECT_TRUE(Session().User().ProgressShowing());
  EXPECT_EQ(user_->CloseProgress(), platform::kNoError);
  EXPECT_EQ(user_->SetProgressText(nullptr), platform::kBadParameterError);

  // Four calls but three events: the refused null text does not reach the sink.
  ASSERT_EQ(events_.size(), 3u);
  EXPECT_EQ(events_[0].kind, ProgressEvent::Kind::kText);
  EXPECT_EQ(events_[0].text, "Writing Zelta ZMV file...");
  EXPECT_EQ(events_[1].kind, ProgressEvent::Kind::kValue);
  EXPECT_EQ(events_[1].current, 150000);
  EXPECT_EQ(events_[1].maximum, -1294967296);
  EXPECT_EQ(events_[2].kind, ProgressEvent::Kind::kClose);
  EXPECT_FALSE(Session().User().ProgressShowing());
  // Neither closing the progress nor the refused null text clears the last text.
  EXPECT_EQ(Session().User().ProgressText(), "Writing Zelta ZMV file...");
}

TEST_F(UserSuiteTest, CancelIsFalseUntilTheHookSaysSo) {
  EXPECT_EQ(user_->Cancel(), 0);
  EXPECT_EQ(user_->Cancel(), 0);
  // Counting starts anew here: the two polls above do not count, so the third one from now on is
  // the first to cancel. Later polls stay cancelled.
  Session().User().CancelFromPoll(3);
  EXPECT_EQ(user_->Cancel(), 0);
  EXPECT_EQ(user_->Cancel(), 0);
  EXPECT_NE(user_->Cancel(), 0);
  EXPECT_NE(user_->Cancel(), 0);
  // Four and not six, because the polls before CancelFromPoll were dropped from the count.
  EXPECT_EQ(Session().User().CancelPollCount(), 4u);
  // Zero switches the hook off again, even after it has begun to cancel.
  Session().User().CancelFromPoll(0);
  EXPECT_EQ(user_->Cancel(), 0);
}

TEST_F(UserSuiteTest, StringToRealReadsLengthPrefixedDecimals) {
  struct Case {
    const char* text;
    float value;
  };
  const Case cases[] = {
      {"0", 0.0f},       {"72", 72.0f},
      {"-3", -3.0f},     {"1.5", 1.5f},
      {"-0.25", -0.25f}, {".5", 0.5f},
      {"5.", 5.0f},      {"  12 ", 12.0f},
      {"007.10", 7.1f},  {"123456789012345678901234", 1.2345679e23f},
      {"0.1", 0.1f},
  };
  for (const Case& c : cases) {
    // A value that no case expects, so a call that reports success without storing a result fails.
    float value = -99.0f;
    EXPECT_EQ(StringToReal(c.text, &value), platform::kNoError) << c.text;
    EXPECT_FLOAT_EQ(value, c.value) << c.text;
  }
}

TEST_F(UserSuiteTest, StringToRealRefusesOtherTextsAndKeepsTheValue) {
  // Spaces are accepted around a number but not inside it, a sign may only be a single minus, and
  // exponents, hex digits and named values are refused.
  const char* refused[] = {"", " ", "-", ".", "+5", "--5", "1.2.3", "12a", "1e5", "3,5", "- 5",
                           "0x10", "inf", "nan",
                           // beyond float
                           "340282370000000000000000000000000000000000"};
  for (const char* text : refused) {
    float value = 42.0f;
    EXPECT_EQ(StringToReal(text, &value), platform::kBadParameterError) << text;
    EXPECT_EQ(value, 42.0f) << text;
  }
  float value = 0.0f;
  EXPECT_EQ(user_->StringToReal(nullptr, &value), platform::kBadParameterError);
  // A well-formed text, "1" with its length, so the null target is the one reason to refuse.
  const unsigned char one[] = {1, '1'};
  EXPECT_EQ(user_->StringToReal(one, nullptr), platform::kBadParameterError);
}

TEST(DecimalText, LongFractionsAndLargestFloat) {
  EXPECT_EQ(ParseDecimal("340282346638528859811704183484516925440"),
            std::numeric_limits<float>::max());
  EXPECT_FLOAT_EQ(*ParseDecimal("0.333333333333333333333333333333"), 1.0f / 3.0f);
  // Too small for a float is accepted and gives 0, whereas the next line, too large for a float,
  // gives no value at all.
  EXPECT_EQ(*ParseDecimal("0." + std::string(500, '0') + "1"), 0.0f);
  EXPECT_FALSE(ParseDecimal("1" + std::string(500, '0')));
}

}  // namespace
}  // namespace zelta::host
