/*
 * Both queries walk the spans in order through one helper that skips list blanks and keeps
 * counting across span borders, so an empty or blank-only span does not shift the answer.
 */
#include "analysis/lists/list_line_queries.h"

#include <vector>

#include "analysis/lists/bullet_geometry.h"

namespace morvent::core {
namespace {

using nimbel::common::Char;
using nimbel::common::TextLine;

// The n-th (from 0) visible character of the line, or null.
const Char* visible_char(const TextLine& line, std::size_t n) {
  for (const auto& span : line.spans) {
    for (const Char& c : span.chars) {
      if (is_list_blank(c.code_point)) continue;
      // The pointer leads into the caller's line, so it holds only while that line's characters
      // stay in place.
      if (n == 0) return &c;
      --n;
    }
  }
  return nullptr;
}

}  // namespace

float SecondNonSpaceLeft(const TextLine& line, float fallback) {
  const Char* second = visible_char(line, 1);
  return second != nullptr ? second->box.left : fallback;
}

std::uint32_t FirstNonSpaceChar(const TextLine& line) {
  const Char* first = visible_char(line, 0);
  return first != nullptr ? first->code_point : 0;
}

}  // namespace morvent::core
