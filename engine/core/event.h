#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners. Raising it while a listener subscribes or unsubscribes is safe:
// listeners added during a raise are not called by it, removed ones are skipped.
template <typename... Args>
class Event {
 public:
  using Token = std::uint64_t;

  Token Subscribe(std::function<void(Args...)> fn) {
    listeners_.push_back({++lastToken_, std::move(fn)});
    return lastToken_;
  }
  void Unsubscribe(Token token) {
    for (auto& l : listeners_)
      if (l.token == token) l.token = 0;
    if (raising_ == 0) Compact();
  }
  bool HasListeners() const {
    for (auto& l : listeners_)
      if (l.token) return true;
    return false;
  }
  void Raise(Args... args) {
    ++raising_;
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (!listeners_[i].token) continue;
      auto fn = listeners_[i].fn;  // a listener may unsubscribe itself while it runs
      fn(args...);
    }
    if (--raising_ == 0) Compact();
  }
  void Clear() {
    for (auto& l : listeners_) l.token = 0;
    if (raising_ == 0) Compact();
  }

 private:
  struct Listener {
    Token token;
    std::function<void(Args...)> fn;
  };
  void Compact() {
    std::erase_if(listeners_, [](const Listener& l) { return l.token == 0; });
  }

  std::vector<Listener> listeners_;
  Token lastToken_ = 0;
  int raising_ = 0;
};

}  // namespace engine
