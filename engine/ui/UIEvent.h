#pragma once
// A list of handlers for one UI event (a button's click, the joystick's move
// start). Handlers are added and removed by token, so a handler may remove
// itself (or another) while the event is being raised.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... A>
class EventList {
 public:
  using Handler = std::function<void(A...)>;

  /// Adds a handler; the token removes it again.
  int Add(Handler h) {
    handlers_.emplace_back(++last_, std::move(h));
    return last_;
  }
  void Remove(int token) { std::erase_if(handlers_, [&](auto& e) { return e.first == token; }); }
  void Clear() { handlers_.clear(); }
  size_t size() const { return handlers_.size(); }

  /// Calls every handler in the order added. Handlers removed meanwhile are
  /// skipped; handlers added meanwhile wait for the next raise.
  void Invoke(A... args) {
    std::vector<int> tokens;
    tokens.reserve(handlers_.size());
    for (auto& e : handlers_) tokens.push_back(e.first);
    for (int t : tokens)
      for (auto& e : handlers_)
        if (e.first == t) {
          Handler h = e.second;  // a copy: the handler may remove itself
          h(args...);
          break;
        }
  }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int last_ = 0;
};

}  // namespace engine
