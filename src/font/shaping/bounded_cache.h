#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace font {

// A map from key text to value holding at most `capacity` entries; inserting into a full cache
// drops the least recently used entry. Not thread-safe: each instance belongs to one thread.
//
// The entries sit in one array, linked from the most to the least recently used; an evicted
// entry's place takes the new one. An open-addressed index of entry positions, with the low bits
// of each key's hash beside them, finds a key by reading the index and the one entry it names.
template <typename Value>
class BoundedCache {
 public:
  explicit BoundedCache(std::size_t capacity) : capacity_(capacity) {}

  // The entry of `key`, now the most recently used; null when absent. Valid until the next
  // insert or clear.
  Value* find(const std::string& key) {
    // Callers often ask again for the entry they asked for last: found without hashing the key.
    if (newest_ != kNone && entries_[newest_].key == key) return &entries_[newest_].value;
    const std::size_t slot = slot_of_key(key, hash_of(key));
    if (slot == kNoSlot) return nullptr;
    const uint32_t index = slots_[slot].entry;
    make_newest(index);
    return &entries_[index].value;
  }

  // Stores `value` under `key`, replacing an entry of that key.
  Value& insert(const std::string& key, Value value) {
    const std::size_t hash = hash_of(key);
    if (const std::size_t slot = slot_of_key(key, hash); slot != kNoSlot) {
      const uint32_t index = slots_[slot].entry;
      entries_[index].value = std::move(value);
      make_newest(index);
      return entries_[index].value;
    }
    uint32_t index = 0;
    if (!entries_.empty() && entries_.size() >= capacity_) {
      index = oldest_;
      remove_slot(slot_of_entry(index));
      unlink(index);
      Entry& entry = entries_[index];
      entry.key = key;
      entry.value = std::move(value);
      entry.hash = hash;
    } else {
      if (entries_.size() == entries_.capacity()) {
        entries_.reserve(std::min(capacity_, std::max<std::size_t>(kFirstEntries, 2 * entries_.size())));
      }
      index = static_cast<uint32_t>(entries_.size());
      entries_.push_back({key, std::move(value), hash});
    }
    link_newest(index);
    index_entry(index);
    return entries_[index].value;
  }

  void clear() {
    entries_ = std::vector<Entry>();
    slots_ = std::vector<Slot>();
    newest_ = oldest_ = kNone;
  }

  std::size_t size() const { return entries_.size(); }
  std::size_t capacity() const { return capacity_; }

 private:
  static constexpr uint32_t kNone = UINT32_MAX;
  static constexpr std::size_t kNoSlot = SIZE_MAX;
  static constexpr std::size_t kFirstEntries = 16;
  static constexpr std::size_t kFirstSlots = 32;

  struct Entry {
    std::string key;
    Value value;
    std::size_t hash = 0;
    uint32_t newer = kNone;  // towards the most recently used
    uint32_t older = kNone;
  };

  // An index slot: the entry's position, or kNone when free, and the low bits of its key's
  // hash, which name its home slot (the index never outgrows 32 bits of slots).
  struct Slot {
    uint32_t entry = kNone;
    uint32_t hash_low = 0;
  };

  static std::size_t hash_of(const std::string& key) { return std::hash<std::string_view>{}(key); }

  std::size_t mask() const { return slots_.size() - 1; }

  std::size_t slot_of_key(const std::string& key, std::size_t hash) const {
    if (slots_.empty()) return kNoSlot;
    const auto low = static_cast<uint32_t>(hash);
    for (std::size_t slot = hash & mask(); slots_[slot].entry != kNone; slot = (slot + 1) & mask()) {
      if (slots_[slot].hash_low == low && entries_[slots_[slot].entry].key == key) return slot;
    }
    return kNoSlot;
  }

  std::size_t slot_of_entry(uint32_t index) const {
    std::size_t slot = entries_[index].hash & mask();
    while (slots_[slot].entry != index) slot = (slot + 1) & mask();
    return slot;
  }

  // Empties the slot and moves back each later slot of its probe run that may take it, so
  // that every key stays reachable from its home without a marker.
  void remove_slot(std::size_t hole) {
    for (std::size_t slot = (hole + 1) & mask(); slots_[slot].entry != kNone; slot = (slot + 1) & mask()) {
      const std::size_t home = slots_[slot].hash_low & mask();
      if (((slot - home) & mask()) >= ((slot - hole) & mask())) {
        slots_[hole] = slots_[slot];
        hole = slot;
      }
    }
    slots_[hole] = {};
  }

  void place(uint32_t index) {
    const std::size_t hash = entries_[index].hash;
    std::size_t slot = hash & mask();
    while (slots_[slot].entry != kNone) slot = (slot + 1) & mask();
    slots_[slot] = {index, static_cast<uint32_t>(hash)};
  }

  // Adds the entry to the index, doubling it first when it would be more than half full.
  void index_entry(uint32_t index) {
    if (2 * entries_.size() <= slots_.size()) {
      place(index);
      return;
    }
    std::size_t count = std::max(kFirstSlots, 2 * slots_.size());
    while (count < 2 * entries_.size()) count *= 2;
    slots_.assign(count, Slot{});
    for (uint32_t i = 0; i < entries_.size(); ++i) place(i);
  }

  void unlink(uint32_t index) {
    const Entry& entry = entries_[index];
    (entry.newer == kNone ? newest_ : entries_[entry.newer].older) = entry.older;
    (entry.older == kNone ? oldest_ : entries_[entry.older].newer) = entry.newer;
  }

  void link_newest(uint32_t index) {
    Entry& entry = entries_[index];
    entry.newer = kNone;
    entry.older = newest_;
    (newest_ == kNone ? oldest_ : entries_[newest_].newer) = index;
    newest_ = index;
  }

  void make_newest(uint32_t index) {
    if (index == newest_) return;
    unlink(index);
    link_newest(index);
  }

  std::size_t capacity_;
  std::vector<Entry> entries_;
  std::vector<Slot> slots_;  // a power of two in size, at least twice the entries
  uint32_t newest_ = kNone;
  uint32_t oldest_ = kNone;
};

}  // namespace font
