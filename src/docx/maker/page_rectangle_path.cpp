#include "docx/maker/page_rectangle_path.h"
#include "model/ooxml_units.h"

#include <bitset>
#include <cstdlib>
#include <optional>

namespace morvent::conversion::docx {

namespace {

constexpr std::int64_t kCornerTolerance = nimbel::common::kEmuPerPoint;  // one point

bool near(std::int64_t value, std::int64_t target) { return std::llabs(value - target) <= kCornerTolerance; }

// Bit 0: on the right edge; bit 1: on the bottom edge. None off the corners.
std::optional<int> corner_code(const razizov::model::DrawingPointEmu& point, std::int64_t width,
                               std::int64_t height) {
  const bool left = near(point.x, 0);
  const bool right = near(point.x, width);
  const bool top = near(point.y, 0);
  const bool bottom = near(point.y, height);
  if (!(left || right) || !(top || bottom)) return std::nullopt;
  return (right ? 1 : 0) | (bottom ? 2 : 0);
}

}  // namespace

bool is_page_rectangle_path(const std::vector<razizov::model::DrawingPathCommand>& commands,
                            std::int64_t width, std::int64_t height) {
  constexpr std::int32_t kMove = 0;
  constexpr std::int32_t kLine = 1;
  constexpr std::int32_t kClose = 3;
  std::vector<int> corners;
  for (const auto& command : commands) {
    if (command.type == kClose) continue;
    if ((command.type != kMove && command.type != kLine) || command.points.size() != 1) return false;
    const auto code = corner_code(command.points.front(), width, height);
    if (!code) return false;
    corners.push_back(*code);
  }
  if (corners.size() == 5 && corners.back() == corners.front()) corners.pop_back();
  if (corners.size() != 4) return false;
  std::bitset<4> seen;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    seen.set(static_cast<std::size_t>(corners[i]));
    const int next = corners[(i + 1) % corners.size()];
    if (std::bitset<2>(static_cast<unsigned>(corners[i] ^ next)).count() != 1) return false;
  }
  return seen.all();
}

}  // namespace morvent::conversion::docx
