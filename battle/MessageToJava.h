#pragma once
// Tells the app around the game (the host) of events, by method name with
// the argument 0. Nothing is sent in test mode or while no host is attached.
#include <string>

namespace engine {
class Host;
}

class MessageToJava {
 public:
  MessageToJava() = delete;
  /// The host that receives the events (not owned); nullptr detaches.
  static void AttachHost(engine::Host* host);
  static engine::Host* host();

  static void CallToJava(const std::string& name);
  static void GamePassToJava() { CallToJava("pass"); }
  static void GameOverToJava() { CallToJava("gameOver"); }
  static void PauseToJava() { CallToJava("pause"); }
  static void ResumeToJava() { CallToJava("resume"); }
  static void RestartToJava() { CallToJava("restart"); }
  static void ShopToJava() { CallToJava("shop"); }
  static void VedioToJava() { CallToJava("playVedio"); }
  static void VedioAgainToJava() { CallToJava("playVedio2"); }
  static void StartToJava() { CallToJava("start"); }
  static void MoreGameToJava() { CallToJava("moreGame"); }
  static void ExitToJava() { CallToJava("exit"); }
  static void LevelStartToJava() { CallToJava("levelStart"); }
  static void StartButtonToJava() { CallToJava("startbutton"); }
  static void MoreGame2ToJava() { CallToJava("moreGame2"); }
};
