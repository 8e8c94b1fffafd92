#pragma once

#include <cstdint>
#include <vector>

namespace morvent::base {

// A bracket read right to left is drawn mirrored: the right end of "(...)" shows ")". Most
// producers map such a glyph to the character typed, some to the shape drawn, and some give
// both ends of a pair the same code; the brackets of a line then do not pair.
class MirroredBrackets {
 public:
  // Has a paired bracket ("(", "]", "}"...).
  static bool is_bracket(std::uint32_t code_point);
  // The bracket's partner, the bracket itself for any other code point.
  static std::uint32_t mirrored(std::uint32_t code_point);
  // The right-to-left brackets of a line, given in reading order, as they read: mirrored when
  // they were given as their drawn shapes (mirrored they all pair up, as given they pair fewer);
  // opening and closing in turn when all of them were given as one code; else as given.
  static std::vector<std::uint32_t> as_read(const std::vector<std::uint32_t>& brackets);

 private:
  static std::size_t closed_pairs(const std::vector<std::uint32_t>& brackets);
  static bool given_as_drawn(const std::vector<std::uint32_t>& brackets);
  static bool given_as_one_code(const std::vector<std::uint32_t>& brackets);
};

}  // namespace morvent::base
