#pragma once
// A map from a key to a set of values. Keys and the values of each set keep
// the order they were added in, so walking them is deterministic. A key whose
// set becomes empty is removed; Add never leaves an empty set behind.

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace UniEditor {

// A set that remembers insertion order; small sets, linear lookups.
template <class T>
class OrderedSet {
 public:
  bool Add(const T& value) {
    if (Contains(value)) return false;
    items_.push_back(value);
    return true;
  }
  bool Contains(const T& value) const { return std::find(items_.begin(), items_.end(), value) != items_.end(); }
  bool Remove(const T& value) {
    auto it = std::find(items_.begin(), items_.end(), value);
    if (it == items_.end()) return false;
    items_.erase(it);
    return true;
  }
  template <class Pred>
  int RemoveWhere(Pred pred) {
    const auto before = items_.size();
    std::erase_if(items_, pred);
    return static_cast<int>(before - items_.size());
  }
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  friend bool operator==(const OrderedSet&, const OrderedSet&) = default;

 private:
  std::vector<T> items_;
};

template <class TKey, class TValue>
class MultiValueDictionary {
 public:
  using ValueSet = OrderedSet<TValue>;

  void Add(const TKey& key, const TValue& value) { SetOf(key).Add(value); }

  bool ContainsValue(const TKey& key, const TValue& value) const {
    const ValueSet* set = Find(key);
    return set && set->Contains(value);
  }

  bool Remove(const TKey& key, const TValue& value) {
    auto it = FindEntry(key);
    if (it == entries_.end()) return false;
    const bool removed = it->second.Remove(value);
    if (it->second.empty()) entries_.erase(it);
    return removed;
  }

  template <class Pred>
  int RemoveWhere(const TKey& key, Pred predicate) {
    auto it = FindEntry(key);
    if (it == entries_.end()) return 0;
    const int removed = it->second.RemoveWhere(predicate);
    if (it->second.empty()) entries_.erase(it);
    return removed;
  }

  void Merge(const MultiValueDictionary* other) {
    if (!other) return;
    for (const auto& [key, set] : other->entries_)
      for (const TValue& value : set) Add(key, value);
  }

  // A copy of the key's set, so callers may change the dictionary while they
  // walk it. For a missing key: an empty set (not stored) when returnEmptySet,
  // else nothing.
  std::optional<ValueSet> GetValues(const TKey& key, bool returnEmptySet) const {
    if (const ValueSet* set = Find(key)) return *set;
    if (returnEmptySet) return ValueSet{};
    return std::nullopt;
  }
  std::optional<ValueSet> GetValues(const TKey& key) const { return GetValues(key, false); }

  bool ContainsKey(const TKey& key) const { return Find(key) != nullptr; }
  size_t Count() const { return entries_.size(); }
  void Clear() { entries_.clear(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  using Entry = std::pair<TKey, ValueSet>;

  typename std::vector<Entry>::iterator FindEntry(const TKey& key) {
    return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
  }
  const ValueSet* Find(const TKey& key) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    return it == entries_.end() ? nullptr : &it->second;
  }
  ValueSet& SetOf(const TKey& key) {
    auto it = FindEntry(key);
    if (it != entries_.end()) return it->second;
    entries_.emplace_back(key, ValueSet{});
    return entries_.back().second;
  }

  std::vector<Entry> entries_;
};

}  // namespace UniEditor
