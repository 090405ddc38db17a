#pragma once

#include <memory>

namespace engine {

// A reference that may be kept across frames: it reads as empty once its object is
// gone. Objects are freed only at the end of a frame, so the pointer Get() returns stays
// valid for the rest of the current frame, but must not be kept past it.
template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  explicit Handle(std::weak_ptr<T> ref) : ref_(std::move(ref)) {}
  template <typename U>
  Handle(const Handle<U>& other) : ref_(other.weak()) {}

  T* Get() const { return ref_.lock().get(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return !ref_.expired(); }
  bool Empty() const { return ref_.expired(); }
  void Reset() { ref_.reset(); }

  const std::weak_ptr<T>& weak() const { return ref_; }
  bool operator==(const Handle& other) const { return Get() == other.Get(); }
  bool operator==(const T* object) const { return Get() == object; }

  template <typename U>
  Handle<U> As() const {
    return Handle<U>(std::dynamic_pointer_cast<U>(ref_.lock()));
  }

 private:
  std::weak_ptr<T> ref_;
};

}  // namespace engine
