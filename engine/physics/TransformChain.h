#pragma once
// What a transform's world placement is made of: its own and every
// ancestor's local values, up to the root. Equal chains give equal world
// values, so the physics sync skips objects nobody moved without redoing the
// matrix products (transforms carry no change flags of their own).
#include <vector>

#include "engine/scene/Transform.h"

namespace engine {

class TransformChain {
 public:
  /// Does `t` sit exactly as when noted (same parents, same local values)? O(depth).
  bool Same(const Transform& t) const {
    size_t i = 0;
    for (const Transform* p = &t; p; p = p->parent(), ++i) {
      if (i == links_.size()) return false;
      const Link& l = links_[i];
      if (l.t != p || !(l.p == p->localPosition()) || !(l.e == p->localEulerAngles()) || !(l.s == p->localScale()))
        return false;
    }
    return i == links_.size() && i > 0;
  }
  void Note(const Transform& t) {
    links_.clear();
    for (const Transform* p = &t; p; p = p->parent())
      links_.push_back({p, p->localPosition(), p->localEulerAngles(), p->localScale()});
  }
  void Clear() { links_.clear(); }

 private:
  struct Link {
    const Transform* t;
    Vector3 p, e, s;
  };
  std::vector<Link> links_;
};

}  // namespace engine
