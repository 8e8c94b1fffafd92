#include "font/shaping/bounded_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <random>
#include <string>
#include <utility>

namespace font {
namespace {

TEST(BoundedCacheTest, DropsTheLeastRecentlyUsedEntry) {
  BoundedCache<int> cache(2);
  cache.insert("a", 1);
  cache.insert("b", 2);
  ASSERT_NE(cache.find("a"), nullptr);  // "b" is now the oldest
  cache.insert("c", 3);
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache.find("b"), nullptr);
  EXPECT_EQ(*cache.find("a"), 1);
  cache.insert("a", 4);  // replaces
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(*cache.find("a"), 4);
  EXPECT_EQ(*cache.find("c"), 3);
  EXPECT_EQ(*cache.find("c"), 3);  // the most recent entry again
  cache.clear();
  EXPECT_EQ(cache.find("c"), nullptr);
}

// A plain list, most recent first, searched from the front: the cache must answer as it does
// through every mix of hits, misses, replacements, evictions and growth of its index.
class ReferenceLru {
 public:
  explicit ReferenceLru(std::size_t capacity) : capacity_(capacity) {}

  const int* find(const std::string& key) {
    const auto found = position(key);
    if (found == entries_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, found);
    return &entries_.front().second;
  }

  void insert(const std::string& key, int value) {
    if (const auto found = position(key); found != entries_.end()) entries_.erase(found);
    while (!entries_.empty() && entries_.size() >= capacity_) entries_.pop_back();
    entries_.emplace_front(key, value);
  }

  std::size_t size() const { return entries_.size(); }

 private:
  std::list<std::pair<std::string, int>>::iterator position(const std::string& key) {
    return std::find_if(entries_.begin(), entries_.end(), [&](const auto& entry) { return entry.first == key; });
  }

  std::size_t capacity_;
  std::list<std::pair<std::string, int>> entries_;
};

TEST(BoundedCacheTest, AnswersAsAPlainLeastRecentlyUsedList) {
  for (const std::size_t capacity : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{64}, std::size_t{300}}) {
    SCOPED_TRACE(capacity);
    BoundedCache<int> cache(capacity);
    ReferenceLru reference(capacity);
    std::mt19937 random(7);
    for (int step = 0; step < 20000; ++step) {
      // Short keys and long ones, from a pool four times the capacity.
      const std::size_t pool = 4 * capacity + 2;
      const std::string key = std::to_string(random() % pool) + std::string(random() % 2 == 0 ? 0 : 40, 'k');
      if (random() % 3 == 0) {
        cache.insert(key, step);
        reference.insert(key, step);
      } else {
        const int* expected = reference.find(key);
        const int* found = cache.find(key);
        ASSERT_EQ(found == nullptr, expected == nullptr) << "step " << step << " key " << key;
        if (found != nullptr) {
          ASSERT_EQ(*found, *expected) << "step " << step;
        }
      }
      ASSERT_EQ(cache.size(), reference.size()) << "step " << step;
      if (step == 10000) {
        cache.clear();
        reference = ReferenceLru(capacity);
      }
    }
  }
}

}  // namespace
}  // namespace font
