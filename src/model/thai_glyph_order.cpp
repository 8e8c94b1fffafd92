/*
 * Reorders the glyphs of a Thai span in place by working on index lists and applying the finished
 * order once at the end. Glyphs are split into bases and combining marks; the bases are sorted,
 * each mark is attached to the base it overlaps most, and the output is each base followed by its
 * sorted marks. A span made of marks alone takes a separate path that groups overlapping glyphs
 * into stacks.
 */
#include "model/thai_glyph_order.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "model/text_geometry.h"

namespace nimbel::common {

namespace {

using text_geometry::order_by_key;
using text_geometry::order_with_tolerance;

// Left edges (of bases) or tops (of marks) closer than this are treated as level.
constexpr float kLevelTolerance = 0.5f;
// Overlaps closer than this count as equal when choosing a mark's base.
constexpr float kOverlapTolerance = 0.01f;

float centre_x(const Rect& box) { return (box.left + box.right) * 0.5f; }

// Glyphs without any base: left to right, glyphs stacked over one another top to bottom. Runs of
// glyphs that overlap horizontally (not separated) form one stack ordered by top.
std::vector<std::size_t> order_without_bases(const std::vector<Char>& glyphs) {
  std::vector<std::size_t> order =
      order_by_key(glyphs.size(), [&glyphs](std::size_t i) { return glyphs[i].box.left; });
  std::vector<std::size_t> result;
  result.reserve(order.size());
  std::size_t stack_begin = 0;
  while (stack_begin < order.size()) {
    const Rect& first = glyphs[order[stack_begin]].box;
    float stack_right = first.right;
    bool stack_valid = first.valid();
    std::size_t stack_end = stack_begin + 1;
    for (; stack_end < order.size(); ++stack_end) {
      const Rect& box = glyphs[order[stack_end]].box;
      const bool both_valid = stack_valid && box.valid();
      // Two valid boxes that merely touch are separate: 0 to 10 and 10 to 20 give two stacks. Once
      // an invalid box is involved, touching keeps them together and only a real gap splits them.
      const bool separated = both_valid ? stack_right <= box.left : stack_right < box.left;
      if (separated) {
        break;
      }
      // The stack's right edge grows with each member, so 0 to 10, 5 to 20 and 15 to 25 form one
      // stack although the first and last do not overlap.
      stack_right = std::max(stack_right, box.right);
      stack_valid = both_valid;
    }
    std::vector<std::size_t> stack(order.begin() + static_cast<std::ptrdiff_t>(stack_begin),
                                   order.begin() + static_cast<std::ptrdiff_t>(stack_end));
    // The stable sort leaves glyphs with equal top keys in the left-to-right order they arrived
    // in.
    std::stable_sort(stack.begin(), stack.end(), [&glyphs](std::size_t a, std::size_t b) {
      return text_geometry::sort_key(glyphs[a].box.top) < text_geometry::sort_key(glyphs[b].box.top);
    });
    result.insert(result.end(), stack.begin(), stack.end());
    stack_begin = stack_end;
  }
  return result;
}

// Index (into bases) of the base a mark sits on: largest horizontal overlap, then nearest centre.
std::size_t base_of_mark(const std::vector<Char>& glyphs, const std::vector<std::size_t>& bases,
                         const Char& mark) {
  std::size_t best = 0;
  // Starting below zero lets the first base win even without any overlap, so a mark that touches
  // no base ends up on the one with the nearest centre. The caller must pass at least one base, as
  // the result is used as an index.
  float best_overlap = -1.0f;
  float best_distance = std::numeric_limits<float>::infinity();
  for (std::size_t b = 0; b < bases.size(); ++b) {
    const Rect& base = glyphs[bases[b]].box;
    const float overlap =
        std::max(0.0f, std::min(base.right, mark.box.right) - std::max(base.left, mark.box.left));
    const float distance = std::fabs(centre_x(base) - centre_x(mark.box));
    const bool clearly_more = overlap > best_overlap + kOverlapTolerance;
    // Overlaps of 3.000 and 3.005 count as a tie, which the nearer centre decides; at equal
    // distance the earlier base stays.
    const bool same_but_closer =
        std::fabs(overlap - best_overlap) <= kOverlapTolerance && distance < best_distance;
    if (clearly_more || same_but_closer) {
      best = b;
      best_overlap = overlap;
      best_distance = distance;
    }
  }
  return best;
}

}  // namespace

bool is_thai_combining_mark(uint32_t code_point) {
  // The gap leaves out U+0E32 and U+0E33, vowels that take their own space on the line, so they
  // are ordered as bases.
  return code_point == 0x0E31 || (code_point >= 0x0E34 && code_point <= 0x0E3A) ||
         (code_point >= 0x0E47 && code_point <= 0x0E4E);
}

void order_thai_glyphs(std::vector<Char>& glyphs) {
  if (glyphs.size() < 2) {
    return;
  }
  std::vector<std::size_t> bases;
  std::vector<std::size_t> marks;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    (is_thai_combining_mark(glyphs[i].code_point) ? marks : bases).push_back(i);
  }
  if (bases.empty()) {
    text_geometry::apply_order(glyphs, order_without_bases(glyphs));
    return;
  }

  // Bases must be in final order before marks are attached: base_of_mark returns a position in
  // this list, and marks_of_base is indexed by the same position.
  order_with_tolerance(
      bases, [&glyphs](std::size_t i) { return glyphs[i].box.left; },
      [&glyphs](std::size_t i) { return centre_x(glyphs[i].box); }, kLevelTolerance);

  std::vector<std::vector<std::size_t>> marks_of_base(bases.size());
  for (std::size_t mark : marks) {
    marks_of_base[base_of_mark(glyphs, bases, glyphs[mark])].push_back(mark);
  }

  std::vector<std::size_t> order;
  order.reserve(glyphs.size());
  for (std::size_t b = 0; b < bases.size(); ++b) {
    order.push_back(bases[b]);
    std::vector<std::size_t>& on_base = marks_of_base[b];
    order_with_tolerance(
        on_base, [&glyphs](std::size_t i) { return glyphs[i].box.top; },
        [&glyphs](std::size_t i) { return glyphs[i].box.left; }, kLevelTolerance);
    order.insert(order.end(), on_base.begin(), on_base.end());
  }
  // Every glyph index went into exactly one of the two lists and every mark onto exactly one base,
  // so the order is a full permutation and no glyph is lost or doubled.
  text_geometry::apply_order(glyphs, order);
}

}  // namespace nimbel::common
