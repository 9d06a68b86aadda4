#pragma once
// The enabled members of one kind, kept in creation order (instance ids grow
// with every new object), so drawing order is stable frame to frame.

#include <algorithm>
#include <span>
#include <vector>

namespace engine {

template <class T>
class RenderList {
 public:
  void Add(T* item) {
    auto it = std::lower_bound(items_.begin(), items_.end(), item, Before);
    if (it != items_.end() && *it == item) return;
    items_.insert(it, item);
  }
  void Remove(T* item) {
    auto it = std::lower_bound(items_.begin(), items_.end(), item, Before);
    if (it != items_.end() && *it == item) items_.erase(it);
  }
  bool Contains(const T* item) const {
    return std::binary_search(items_.begin(), items_.end(), const_cast<T*>(item), Before);
  }

  std::span<T* const> items() const { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  T* operator[](size_t i) const { return items_[i]; }

 private:
  static bool Before(const T* a, const T* b) { return a->GetInstanceID() < b->GetInstanceID(); }
  std::vector<T*> items_;
};

}  // namespace engine
