#include "analysis/merging/natural_wrap.h"

#include <algorithm>
#include <cmath>

#include "analysis/lines/line_end_space.h"
#include "analysis/merging/non_blank_text.h"
#include "model/layout_chars.h"

namespace morvent::utils {
namespace {

// Characters the wrap-unit walk ignores everywhere: they neither start a unit nor end a word.
bool is_control_skipped(uint32_t code_point) {
  return code_point == 0x0000 || code_point == 0x0009 || code_point == 0x000A ||
         code_point == 0x000D;
}

bool is_latin(uint32_t code_point) {
  return NaturalWrap::is_space_delimited_character(static_cast<wchar_t>(code_point));
}

enum class WalkStep { kNext, kFound, kSkipSpan };

// The walk of first_source_wrap_unit_advance: the unit's first character, the right edge of
// its first word so far, and whether a space has followed it.
struct WrapUnitWalk {
  const nimbel::common::Char* start = nullptr;
  bool start_latin = false;
  float edge = 0.0f;
  bool seen_space = false;
  float advance = 0.0f;

  WalkStep take(const nimbel::common::Char& c) {
    if (start == nullptr) {
      if (!is_layout_whitespace(c.code_point)) begin(c);
      return WalkStep::kNext;
    }
    if (is_layout_whitespace(c.code_point)) {
      seen_space = true;
      return WalkStep::kNext;
    }
    if (seen_space || !start_latin) {
      // The next unit starts here; a pen that does not advance gives up on this span.
      if (!std::isfinite(c.origin.x) || !std::isfinite(start->origin.x) ||
          !(c.origin.x > start->origin.x)) {
        return WalkStep::kSkipSpan;
      }
      advance = c.origin.x - start->origin.x;
      return WalkStep::kFound;
    }
    if (c.box.valid()) edge = std::max(edge, c.box.right);
    return WalkStep::kNext;
  }

  void begin(const nimbel::common::Char& c) {
    start = &c;
    start_latin = is_latin(c.code_point);
    if (c.box.valid()) edge = c.box.right;
  }

  float end_advance() const {
    if (start == nullptr || !std::isfinite(edge) || !std::isfinite(start->origin.x)) return 0.0f;
    return std::max(edge - start->origin.x, 0.0f);
  }
};

}  // namespace

bool NaturalWrap::is_space_delimited_character(wchar_t c) {
  return is_space_separated_letter(static_cast<uint32_t>(c));
}

float first_source_wrap_unit_advance(const nimbel::common::TextLine& line) {
  WrapUnitWalk walk;
  for (const nimbel::common::TextSpan& span : line.spans) {
    for (const nimbel::common::Char& c : span.chars) {
      if (is_control_skipped(c.code_point)) continue;
      const WalkStep step = walk.take(c);
      if (step == WalkStep::kFound) return walk.advance;
      if (step == WalkStep::kSkipSpan) break;
    }
  }
  return walk.end_advance();
}

bool NaturalWrap::source_boundary_requires_natural_wrap(const nimbel::common::TextLine& above,
                                                        const nimbel::common::TextLine& below,
                                                        const nimbel::common::Rect& container) {
  const nimbel::common::Char* first = first_visible_char(above);
  const nimbel::common::Char* last = last_visible_char(above);
  const nimbel::common::Char* next = first_visible_char(below);
  if (first == nullptr || last == nullptr || next == nullptr) return false;
  const float unit = first_source_wrap_unit_advance(below);
  if (!container.valid() || !above.rect.valid() || !std::isfinite(first->origin.x) ||
      !(unit > 0.0f)) {
    return false;
  }
  const float room = container.right - first->origin.x;
  const float used = above.rect.right - first->origin.x;
  if (!(room > 0.0f) || !(used > 0.0f)) return false;
  // Without spaces between words a wrapped unit may also have displaced the last glyph.
  float extra = 0.0f;
  if (!is_latin(next->code_point) && last->box.valid()) extra = std::max(unit, last->box.width());
  return unit + used + extra > room;
}

}  // namespace morvent::utils
