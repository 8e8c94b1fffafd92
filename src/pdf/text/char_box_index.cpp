#include "pdf/text/char_box_index.h"

#include <bit>
#include <cmath>

namespace morvent::base {
namespace {

// Strips are 8 points high (text lines are some 10 to 20 points high: an area of one line spans
// two or three strips).
constexpr double kStripsPerPoint = 0.125;
// Strip numbers, offset to be unsigned, stay below 2^31 + 2^30, so that an infinite top has a
// strip and the next strip number does not wrap.
constexpr double kStripBound = 1073741824.0;  // 2^30
constexpr double kStripOffset = 2147483648.0;  // 2^31

}  // namespace

std::uint32_t CharBoxIndex::strip_of(float top) {
  const double strip = std::clamp(std::floor(static_cast<double>(top) * kStripsPerPoint), -kStripBound, kStripBound);
  return static_cast<std::uint32_t>(strip + kStripOffset);
}

std::uint64_t CharBoxIndex::key_of(std::uint32_t strip, float left) {
  const auto bits = std::bit_cast<std::uint32_t>(left == 0.0f ? 0.0f : left);
  const std::uint32_t ordered = (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
  return (std::uint64_t{strip} << 32) | ordered;
}

void CharBoxIndex::sort() {
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
}

std::vector<CharBoxIndex::Entry>::const_iterator CharBoxIndex::first_at(std::uint64_t key) const {
  return std::lower_bound(entries_.begin(), entries_.end(), key,
                          [](const Entry& e, std::uint64_t value) { return e.key < value; });
}

}  // namespace morvent::base
