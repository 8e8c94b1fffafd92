#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace font {

// A map from key text to value holding at most `capacity` entries; inserting into a full cache
// drops the least recently used entry. Not thread-safe: each instance belongs to one thread.
template <typename Value>
class BoundedCache {
 public:
  explicit BoundedCache(std::size_t capacity) : capacity_(capacity) {}
  // The index views the entries' keys: a copy would view the original's.
  BoundedCache(const BoundedCache&) = delete;
  BoundedCache& operator=(const BoundedCache&) = delete;
  BoundedCache(BoundedCache&&) noexcept = default;
  BoundedCache& operator=(BoundedCache&&) noexcept = default;

  // The entry of `key`, now the most recently used; null when absent. Valid until the next
  // insert or clear.
  Value* find(const std::string& key) {
    // Callers often ask again for the entry they asked for last: found without hashing the key.
    if (!order_.empty() && order_.front().first == key) return &order_.front().second;
    auto found = index_.find(key);
    if (found == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, found->second);
    return &found->second->second;
  }

  // Stores `value` under `key`, replacing an entry of that key.
  Value& insert(const std::string& key, Value value) {
    if (auto found = index_.find(key); found != index_.end()) {
      const auto entry = found->second;
      index_.erase(found);
      order_.erase(entry);
    }
    while (!order_.empty() && order_.size() >= capacity_) {
      index_.erase(order_.back().first);
      order_.pop_back();
    }
    order_.emplace_front(key, std::move(value));
    index_.emplace(order_.front().first, order_.begin());
    return order_.front().second;
  }

  void clear() {
    index_.clear();
    order_.clear();
  }

  std::size_t size() const { return order_.size(); }
  std::size_t capacity() const { return capacity_; }

 private:
  using Entries = std::list<std::pair<std::string, Value>>;

  std::size_t capacity_;
  Entries order_;  // most recently used first
  // Keyed by views of the entries' own keys: each key text is held once.
  std::unordered_map<std::string_view, typename Entries::iterator> index_;
};

}  // namespace font
