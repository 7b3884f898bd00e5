#pragma once
// The platform side of the host bridge: the app around the game (on a phone,
// its activity) receives named events, and may call back into the scene by
// object name and method name with one string (delivered by the engine in the
// UI-input phase of the next frame).
#include <string>
#include <vector>

namespace engine {

class Host {
 public:
  virtual ~Host() = default;
  /// The game tells the host of an event, by method name with one int argument.
  virtual void Call(const std::string& method, int arg) = 0;
};

/// A host that only remembers what it was told; tests assert on `calls`.
class RecordingHost : public Host {
 public:
  void Call(const std::string& method, int arg) override {
    calls.push_back(method);
    args.push_back(arg);
  }
  std::vector<std::string> calls;
  std::vector<int> args;
};

}  // namespace engine
