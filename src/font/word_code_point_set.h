#pragma once

#include <array>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace font {

// The distinct code points a metrics load or a glyph check asks for, refilled for every span: the
// storage of the last fill is kept for the next one. Not thread-safe: each instance belongs to one
// thread.
class WordCodePointSet {
 public:
  void clear();
  // Inline: called for every character of nearly every span.
  void add(uint32_t code_point) {
    if (code_point < kMarkedCodePoints) {
      uint64_t& word = marks_[code_point / 64];
      const uint64_t bit = uint64_t{1} << (code_point % 64);
      if ((word & bit) != 0) return;
      word |= bit;
    } else if (!beyond_marks_.insert(code_point).second) {
      return;
    }
    code_points_.push_back(code_point);
  }
  bool empty() const { return code_points_.empty(); }
  // The distinct code points, in the order they were first added.
  const std::vector<uint32_t>& values() const { return code_points_; }

 private:
  static constexpr uint32_t kMarkedCodePoints = 0x10000;  // code points past these go to beyond_marks_

  std::vector<uint32_t> code_points_;
  std::array<uint64_t, kMarkedCodePoints / 64> marks_{};  // a bit per code point added since the last clear
  std::unordered_set<uint32_t> beyond_marks_;            // the added code points past the marks
};

// The metrics loads that fill a set of the calling thread and hand its values on, each with its own set.
enum class ThreadCodePointSet {
  kPlanMetrics,          // a plan's finalisation
  kSpanRendererMetrics,  // a span's renderer metrics on the DOCX line
};

// The calling thread's set for `which`, reached out of line: the filling loop then reads it through
// a plain reference, where a thread-local of its own is looked up again for every character.
WordCodePointSet& thread_code_point_set(ThreadCodePointSet which);

}  // namespace font
