#pragma once
// Weak references to engine objects. Objects die at the end of a frame (or at
// once with DestroyImmediate) while others may still point at them; a Ref
// reads null from then on instead of dangling. Hold a Ref, not a raw pointer,
// to anything that may be destroyed before you.
#include <memory>

namespace engine {

/// Liveness token shared by an object and every Ref to it.
struct Life {
  bool alive = true;
};

/// Base of everything a Ref can point at (GameObject, Component).
class Object {
 public:
  Object() : life_(std::make_shared<Life>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->alive = false; }
  /// False once destroyed (the end-of-frame destruction has run).
  bool alive() const { return life_->alive; }
  const std::shared_ptr<Life>& life() const { return life_; }

 protected:
  friend class Scene;
  /// Refs read null from now on; the memory goes later.
  void MarkDead() { life_->alive = false; }

 private:
  std::shared_ptr<Life> life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : p_(p) {
    if (p) {
      life_ = p->life();
      token_ = p->life().get();
    }
  }
  template <class U>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}
  /// The object, or nullptr once it has been destroyed.
  T* get() const {
    // While the weak count says the token lives, it can be read directly:
    // no lock (two atomic counts) on every use of a reference.
    return (token_ && !life_.expired() && token_->alive) ? p_ : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  Ref& operator=(T* p) {
    *this = Ref(p);
    return *this;
  }

 private:
  T* p_ = nullptr;
  std::weak_ptr<Life> life_;
  const Life* token_ = nullptr;
};

}  // namespace engine
