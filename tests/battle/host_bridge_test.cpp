/*
 * Checks that the bridge forwards messages under the right names, each with argument 0, and drops
 * them without a host or in test mode.
 */
#include <gtest/gtest.h>

#include "battle/MessageToJava.h"
#include "core/GameSetting.h"
#include "engine/core/Host.h"

namespace {

struct HostBridge : ::testing::Test {
  engine::RecordingHost host;
  void TearDown() override {
    MessageToJava::AttachHost(nullptr);
    GameSetting::Reset();
  }
};

TEST_F(HostBridge, SendsOnlyWithAHostAndOutsideTestMode) {
  GameSetting::isTest = false;
  MessageToJava::GamePassToJava();  // no host yet
  MessageToJava::AttachHost(&host);
  // Dropped messages are not kept for later: neither the early pass nor this pause appears in the
  // list.
  GameSetting::isTest = true;
  MessageToJava::PauseToJava();
  GameSetting::isTest = false;
  MessageToJava::PauseToJava();
  MessageToJava::ResumeToJava();
  MessageToJava::VedioToJava();
  MessageToJava::StartButtonToJava();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"pause", "resume", "playVedio", "startbutton"}));
  EXPECT_EQ(host.args, (std::vector<int>{0, 0, 0, 0}));
}

}  // namespace
