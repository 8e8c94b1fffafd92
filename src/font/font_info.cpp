/*
 * Implements the copy-on-write map of character metrics and the transfer of a face between font
 * records. Copying a map shares its entries through a shared pointer; the first change to a map
 * that still shares them gives it a private copy. Readers hold the map's shared lock and writers
 * its unique lock, and both reach the entries through two private accessors that expect the lock
 * to be held already.
 */
#include "font/font_info.h"

#include <atomic>
#include <mutex>

namespace nimbel::common {

CharMetricsMap::CharMetricsMap(const CharMetricsMap& other) {
  std::shared_lock lock(other.mutex_);
  entries_ = other.entries_;
}

// Leaves the source without entries, which reads as an empty map. The mutex itself is not moved;
// each map keeps its own.
CharMetricsMap::CharMetricsMap(CharMetricsMap&& other) noexcept {
  std::unique_lock lock(other.mutex_);
  entries_ = std::move(other.entries_);
}

CharMetricsMap& CharMetricsMap::operator=(const CharMetricsMap& other) {
  if (this == &other) return *this;
  // The source is only read, so its other readers (a shared catalogue face's) need not wait.
  std::shared_ptr<Map> copied;
  {
    // The two locks are taken one after the other, never together, so two threads assigning a pair
    // of maps to each other cannot deadlock.
    std::shared_lock lock(other.mutex_);
    copied = other.entries_;
  }
  std::unique_lock lock(mutex_);
  entries_.swap(copied);  // the replaced entries are released after the lock
  return *this;
}

CharMetricsMap& CharMetricsMap::operator=(CharMetricsMap&& other) noexcept {
  if (this == &other) return *this;
  std::scoped_lock lock(mutex_, other.mutex_);
  entries_ = std::move(other.entries_);
  return *this;
}

// The unique lock keeps a count of one from rising, since copying this map needs its lock. If
// another owner lets go just after the check, the only cost is an unneeded copy.
CharMetricsMap::Map& CharMetricsMap::own_entries() {
  if (!entries_) {
    entries_ = std::make_shared<Map>();
  } else if (entries_.use_count() > 1) {
    entries_ = std::make_shared<Map>(*entries_);
  } else {
    // Sole owner now: order this change after the reads of owners that have let go (the use
    // count is read relaxed; their release of the count pairs with this fence).
    std::atomic_thread_fence(std::memory_order_acquire);
  }
  return *entries_;
}

// The reference is good only while the caller holds the lock.
const CharMetricsMap::Map& CharMetricsMap::entries() const {
  static const Map kNone;
  return entries_ ? *entries_ : kNone;
}

std::optional<CharMetrics> CharMetricsMap::find(uint32_t code_point) const {
  std::shared_lock lock(mutex_);
  const auto it = entries().find(code_point);
  if (it == entries().end()) return std::nullopt;
  return it->second;
}

// Returns the number alone, which spares the copy of the delta ranges that find makes.
std::optional<float> CharMetricsMap::advance_72(uint32_t code_point) const {
  std::shared_lock lock(mutex_);
  const auto it = entries().find(code_point);
  if (it == entries().end()) return std::nullopt;
  return it->second.advance_72;
}

bool CharMetricsMap::contains(uint32_t code_point) const {
  std::shared_lock lock(mutex_);
  return entries().count(code_point) != 0;
}

bool CharMetricsMap::contains_all(const CodePointValues& code_points) const {
  std::shared_lock lock(mutex_);
  for (const auto& [code_point, unused] : code_points) {
    if (entries().count(code_point) == 0) return false;
  }
  return true;
}

std::size_t CharMetricsMap::size() const {
  std::shared_lock lock(mutex_);
  return entries().size();
}

bool CharMetricsMap::empty() const { return size() == 0; }

bool CharMetricsMap::operator==(const CharMetricsMap& other) const {
  // Also needed for correctness: one thread must not lock the same shared mutex twice.
  if (this == &other) return true;
  std::shared_lock lock(mutex_, std::defer_lock);
  std::shared_lock other_lock(other.mutex_, std::defer_lock);
  std::lock(lock, other_lock);
  // Equal pointers settle it without comparing entries, two null ones included. A null map and an
  // allocated empty one also compare equal, through their contents.
  return entries_ == other.entries_ || entries() == other.entries();
}

bool CharMetricsMap::insert(uint32_t code_point, CharMetrics metrics) {
  std::unique_lock lock(mutex_);
  // Tested before own_entries, so a refused insert does not copy shared entries.
  if (entries().count(code_point) != 0) return false;
  own_entries().emplace(code_point, std::move(metrics));
  return true;
}

void CharMetricsMap::insert_or_assign(uint32_t code_point, CharMetrics metrics) {
  std::unique_lock lock(mutex_);
  own_entries().insert_or_assign(code_point, std::move(metrics));
}

void CharMetricsMap::insert_or_assign_all(Map added) {
  // Leaving early avoids detaching from shared entries when nothing would change.
  if (added.empty()) return;
  std::unique_lock lock(mutex_);
  Map& own = own_entries();
  for (auto& [code_point, metrics] : added) own.insert_or_assign(code_point, std::move(metrics));
}

void CharMetricsMap::clear() {
  std::unique_lock lock(mutex_);
  // Drops only this map's share; copies made earlier keep their entries.
  entries_.reset();
}

CharMetricsMap::Map CharMetricsMap::snapshot() const {
  std::shared_lock lock(mutex_);
  return entries();
}

// The fields are listed by hand, so a new face attribute must be added here too. Those left out,
// such as `name_matched`, `sampled_advances` and the code-point counts, keep this record's values.
void FontInfo::attribute_copy(const FontInfo& other) {
  bold = other.bold;
  italic = other.italic;
  symbol = other.symbol;
  truetype = other.truetype;
  fixed_pitch = other.fixed_pitch;
  first_code_point = other.first_code_point;
  last_code_point = other.last_code_point;
  face_index = other.face_index;
  weight_class = other.weight_class;
  width_class = other.width_class;
  units_per_em = other.units_per_em;
  ascent_72 = other.ascent_72;
  descent_72 = other.descent_72;
  line_gap_72 = other.line_gap_72;
  panose = other.panose;
  unicode_ranges = other.unicode_ranges;
  codepage_ranges = other.codepage_ranges;
  if (this == &other) return;
  family = other.family;
  normalized_family = other.normalized_family;
  postscript_name = other.postscript_name;
  path = other.path;
  // Shares the entries with `other` until either record's map changes.
  char_metrics = other.char_metrics;
}

}  // namespace nimbel::common
