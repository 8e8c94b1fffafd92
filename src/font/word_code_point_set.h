#pragma once

#include <cstdint>
#include <vector>

namespace font {

// The distinct code points a metrics load or a glyph check asks for, refilled for every span: the
// storage of the last fill is kept for the next one. Not thread-safe: each instance belongs to one
// thread.
class WordCodePointSet {
 public:
  void clear();
  void add(uint32_t code_point);
  bool empty() const { return code_points_.empty(); }
  // The distinct code points, in the order they were first added.
  const std::vector<uint32_t>& values() const { return code_points_; }

 private:
  static constexpr uint32_t kMarkedCodePoints = 0x10000;  // code points past these are searched

  bool added(uint32_t code_point) const;

  std::vector<uint32_t> code_points_;
  std::vector<uint64_t> marks_;  // one bit per code point below kMarkedCodePoints, set while added
};

}  // namespace font
