#include "pdf/text/unassigned_chars.h"

#include "model/line_geometry.h"
#include "model/span_append.h"
#include "model/text_code_points.h"
#include "pdf/text/offer_candidates.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace morvent::base {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::TextSpan;
using utils::LineGeometry;

constexpr float kWideSpace = 10.0f;
constexpr float kOriginDrift = 50.0f;

bool is_word_space(std::uint32_t cp) { return utils::is_blank_code_point(cp, utils::BlankSet::kWordSpaces); }
bool is_line_end(std::uint32_t cp) { return cp == 0x0A || cp == 0x0D; }
bool is_significant(std::uint32_t cp) { return cp != 0 && !is_word_space(cp); }

std::uint32_t first_significant(const TextSpan& span) {
  for (const Char& c : span.chars) {
    if (is_significant(c.code_point)) return c.code_point;
  }
  return 0;
}

std::uint32_t last_significant(const TextSpan& span) {
  for (auto it = span.chars.rbegin(); it != span.chars.rend(); ++it) {
    if (is_significant(it->code_point)) return it->code_point;
  }
  return 0;
}

bool overlaps_vertically(const Rect& a, const Rect& b) { return !(a.top > b.bottom || b.top > a.bottom); }

// Right edge (+0.001) of the char with the largest origin left of x; the last char's when
// none. Spaces without metrics and generated spaces are skipped: the engine puts a generated
// space's origin at the next char's origin, so a placed space would stand in for the char
// after it and the next space would land before that char.
float generated_char_position(const std::vector<Char>& chars, float x) {
  const Char* best = nullptr;
  for (const Char& c : chars) {
    if (c.generated || (c.code_point == 0x20 && c.ascent == 0 && c.descent == 0)) continue;
    if (c.origin.x < x && (best == nullptr || c.origin.x > best->origin.x)) best = &c;
  }
  if (best == nullptr || best->box.right + 0.001f <= 0) {
    return chars.empty() ? NAN : chars.back().box.right + 0.001f;
  }
  return best->box.right + 0.001f;
}

SpanRange range_of(const RectSpan& r) { return {r.first_index, r.highest_index, !r.span.chars.empty()}; }

std::vector<SpanRange> ranges_of(const std::vector<RectSpan>& rects) {
  std::vector<SpanRange> ranges;
  ranges.reserve(rects.size());
  for (const RectSpan& r : rects) ranges.push_back(range_of(r));
  return ranges;
}

class UnassignedPlacer {
 public:
  UnassignedPlacer(std::vector<RectSpan>& rects, const std::vector<CharEntry>& entries,
                   std::vector<int>& owner, const Rect& crop)
      : rects_(rects), entries_(entries), owner_(owner), crop_(crop),
        used_(entries.size(), false), in_rect_order_(rects.size(), false), candidates_(ranges_of(rects)) {}

  void run() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      const CharEntry& e = entries_[i];
      if (owner_[i] >= 0 || used_[i] || e.dropped || !e.visible || !e.usable || e.info.unicode == 0 ||
          e.surrogate) {
        continue;
      }
      if (drop_generated(static_cast<int>(i)) || drop_space_before_cjk_line_end(static_cast<int>(i))) {
        used_[i] = true;
        continue;
      }
      offer(static_cast<int>(i));
    }
  }

 private:
  const CharEntry& at(int i) const { return entries_[static_cast<std::size_t>(i)]; }
  int count() const { return static_cast<int>(entries_.size()); }

  int nearest_real(int i, int step) const {
    for (int k = i + step; k >= 0 && k < count(); k += step) {
      if (at(k).real()) return k;
    }
    return -1;
  }

  int nearest_real_text(int i, int step) const {
    for (int k = i + step; k >= 0 && k < count(); k += step) {
      if (at(k).real() && !is_word_space(at(k).info.unicode)) return k;
    }
    return -1;
  }

  bool drop_generated(int i) const {
    const CharEntry& e = at(i);
    if (!e.generated()) return false;
    if (is_line_end(e.info.unicode)) return true;
    if (!is_word_space(e.info.unicode) || e.info.text_object == nullptr) return false;
    const int p = nearest_real(i, -1);
    const int n = nearest_real(i, 1);
    return p >= 0 && n >= 0 && at(p).info.text_object == e.info.text_object &&
           at(n).info.text_object == e.info.text_object && utils::is_ideograph(at(p).info.unicode) &&
           utils::is_ideograph(at(n).info.unicode);
  }

  // A space at a line end between ideographic text.
  bool drop_space_before_cjk_line_end(int i) const {
    if (at(i).info.unicode != 0x20) return false;
    int k = i + 1;
    int line_end = -1;
    for (; k < count(); ++k) {
      const CharEntry& next = at(k);
      if (next.generated() && is_line_end(next.info.unicode)) {
        line_end = k;
        break;
      }
      if (next.real() && !is_word_space(next.info.unicode)) return false;
    }
    if (line_end < 0) return false;
    const int before = nearest_real_text(i, -1);
    if (before < 0 || !utils::is_ideograph(at(before).info.unicode)) return false;
    const int after = nearest_real(line_end, 1);
    return after < 0 || utils::is_ideograph(at(after).info.unicode);
  }

  int whitespace_target(int i) const {
    const CharEntry& e = at(i);
    if (!is_word_space(e.info.unicode)) return -1;
    int p = -1;
    for (int k = i - 1; k >= 0; --k) {
      if ((owner_[static_cast<std::size_t>(k)] >= 0 || used_[static_cast<std::size_t>(k)]) &&
          at(k).real() && !is_word_space(at(k).info.unicode)) {
        p = k;
        break;
      }
    }
    int n = -1;
    for (int k = i + 1; k < count(); ++k) {
      if (owner_[static_cast<std::size_t>(k)] >= 0 && at(k).real() && !is_word_space(at(k).info.unicode)) {
        n = k;
        break;
      }
    }
    if (p < 0 || n < 0 || owner_[static_cast<std::size_t>(p)] < 0) return -1;
    if (!overlaps_vertically(at(p).box, at(n).box)) return -1;
    if (e.generated() && utils::is_ideograph(at(p).info.unicode) && utils::is_ideograph(at(n).info.unicode)) return -1;
    return owner_[static_cast<std::size_t>(p)];
  }

  // Only a generated space may join two spans.
  static bool joins_spans(const CharEntry& e) { return e.generated() && e.info.unicode == 0x20; }

  // The next span after `r` (in span order) that has chars, when it is a join partner of the
  // generated space i: it begins after the space on r's line, and the two spans do not meet
  // as ideographs.
  const RectSpan* join_partner(int r, int i) const {
    const SpanRange& range = candidates_.range(static_cast<std::size_t>(r));
    if (!joins_spans(at(i)) || range.highest_index < 0 || i <= range.highest_index) return nullptr;
    for (std::size_t v = static_cast<std::size_t>(r) + 1; v < rects_.size(); ++v) {
      if (!candidates_.range(v).has_chars) continue;
      const RectSpan& span = rects_[static_cast<std::size_t>(r)];
      const RectSpan& next = rects_[v];
      if (candidates_.range(v).first_index <= i || !LineGeometry::is_same_line(span.span.rect, next.span.rect, true)) {
        return nullptr;
      }
      const std::uint32_t last = last_significant(span.span);
      const std::uint32_t first = first_significant(next.span);
      const bool joins = last != 0 && first != 0 && !(utils::is_ideograph(last) && utils::is_ideograph(first));
      return joins ? &next : nullptr;
    }
    return nullptr;
  }

  // The code point of the nearest real non-whitespace char of r placed before entry i; 0 when none.
  std::uint32_t real_text_before(const RectSpan& r, int i) const {
    const Char* nearest = nullptr;
    for (const Char& k : r.span.chars) {
      if (!valid_index(k.char_index, entries_) || k.char_index >= i) continue;
      const CharEntry& entry = at(k.char_index);
      if (!entry.real() || is_word_space(entry.info.unicode)) continue;
      if (nearest == nullptr || k.char_index > nearest->char_index) nearest = &k;
    }
    return nearest != nullptr ? nearest->code_point : 0;
  }

  // The Unicode value of the first real non-whitespace entry of r's range after i that
  // overlaps `box` vertically; 0 when none.
  std::uint32_t real_text_after(const RectSpan& r, int i, const Rect& box) const {
    for (int k = i + 1; k <= r.highest_index && k < count(); ++k) {
      if (at(k).real() && !is_word_space(at(k).info.unicode) && overlaps_vertically(at(k).box, box)) {
        return at(k).info.unicode;
      }
    }
    return 0;
  }

  // No generated space inside ideographic text: between ideographs, or at the ideographic
  // edge of a span that has chars on one side of it only (or on neither).
  bool inside_ideographs(const RectSpan& r, int i, const Char& space, const RectSpan* partner) const {
    const std::uint32_t before = real_text_before(r, i);
    const std::uint32_t after =
        partner != nullptr ? first_significant(partner->span) : real_text_after(r, i, space.box);
    if (utils::is_ideograph(before) && utils::is_ideograph(after)) return true;
    const std::vector<Char>& chars = r.span.chars;
    if (chars.empty()) return false;
    const bool left_side = std::any_of(chars.begin(), chars.end(),
                                       [&](const Char& k) { return k.box.right <= space.box.left + 1; });
    const bool right_side = partner != nullptr || std::any_of(chars.begin(), chars.end(), [&](const Char& k) {
                              return k.box.left >= space.box.right - 1;
                            });
    const bool first_ideograph = utils::is_ideograph(chars.front().code_point);
    const bool last_ideograph = utils::is_ideograph(chars.back().code_point);
    if (left_side && !right_side) return last_ideograph;
    if (right_side && !left_side) return first_ideograph;
    if (!left_side && !right_side) return first_ideograph || last_ideograph;
    return false;
  }

  // The generated space of entry i for span r; none when it must not be placed there.
  std::optional<Char> generated_space(const RectSpan& r, int i, const RectSpan* partner) const {
    const CharEntry& e = at(i);
    Char c = e.text_char;
    c.char_code = 0x20;
    c.code_point = 0x20;
    c.keep = true;
    c.generated = true;
    c.char_index = i;
    const Char* earlier_real = nullptr;
    for (const Char& k : r.span.chars) {
      if (valid_index(k.char_index, entries_) && k.char_index < i && at(k.char_index).real()) earlier_real = &k;
    }
    if (c.ascent == 0 && c.descent == 0 && earlier_real != nullptr) {
      c.ascent = earlier_real->ascent;
      c.descent = earlier_real->descent;
    }
    const float origin_x = c.origin.x;
    float left = generated_char_position(r.span.chars, origin_x - 0.001f);
    // This engine reports a generated space as a point at the next char's origin; the space
    // then takes no width after the previous char, so the gap it stands for stays a gap.
    float right = e.box.right > e.box.left ? e.box.right : left;
    if (!(e.box.bottom > e.box.top) && earlier_real != nullptr) {
      c.box.top = earlier_real->box.top;
      c.box.bottom = earlier_real->box.bottom;
    } else {
      c.box.top = e.box.top;
      c.box.bottom = e.box.bottom;
    }
    if (std::isfinite(left) && std::isfinite(right) && right - left > kWideSpace) {
      for (int k = i + 1; k < count(); ++k) {
        const CharEntry& next = at(k);
        if (next.generated() || next.dropped) continue;
        if (next.box.left < right && next.box.is_overlap_on_y(c.box, 0.0f)) {
          right = next.box.left;
          break;
        }
      }
    }
    if (!std::isfinite(left)) {
      left = std::isfinite(origin_x) ? origin_x : 0.0f;
      right = left + 0.001f;
    }
    if (!std::isfinite(right) || right <= left) right = left + 0.001f;
    if (std::fabs(origin_x - left) > kOriginDrift) c.origin.x = left;
    c.box.left = left;
    c.box.right = right;
    if (inside_ideographs(r, i, c, partner)) return std::nullopt;
    return c;
  }

  // The first span from `from` on that the loop in offer does not pass over for char i: the
  // whitespace target, or a span whose range may hold the char or that the char may join.
  std::size_t next_candidate(std::size_t from, int i, int target, bool may_join) const {
    const std::size_t found = candidates_.next(from, i, may_join);
    const bool target_first = target >= 0 && static_cast<std::size_t>(target) >= from &&
                              static_cast<std::size_t>(target) < found;
    return target_first ? static_cast<std::size_t>(target) : found;
  }

  // The span holding the real chars of a generated space's own text object on both sides of it.
  // The space is a gap inside that object and goes there, even when an earlier span's index range
  // covers it too (a span that took a later object lying in its box, such as a mark drawn after
  // the next column's lines). -1 when the neighbours are not one span's.
  int generated_space_home(int i) const {
    const CharEntry& e = at(i);
    if (!joins_spans(e) || e.info.text_object == nullptr) return -1;
    const int p = nearest_real_text(i, -1);
    const int n = nearest_real_text(i, 1);
    if (p < 0 || n < 0 || at(p).info.text_object != e.info.text_object ||
        at(n).info.text_object != e.info.text_object) {
      return -1;
    }
    const int home = owner_[static_cast<std::size_t>(p)];
    return home >= 0 && owner_[static_cast<std::size_t>(n)] == home ? home : -1;
  }

  void place(std::size_t ri, int i, const Char& c) {
    if (!at(i).box.intersect(crop_, 0.0f)) return;
    RectSpan& r = rects_[ri];
    owner_[static_cast<std::size_t>(i)] = static_cast<int>(ri);
    r.highest_index = std::max(r.highest_index, i);
    in_rect_order_[ri] = nimbel::common::append_cleaned(r.span, c, in_rect_order_[ri]);
    candidates_.update(ri, range_of(r));
  }

  void offer(int i) {
    const CharEntry& e = at(i);
    const int home = generated_space_home(i);
    if (home >= 0) {
      const std::size_t ri = static_cast<std::size_t>(home);
      if (const std::optional<Char> c = generated_space(rects_[ri], i, nullptr)) place(ri, i, *c);
      return;
    }
    const int target = whitespace_target(i);
    const bool may_join = joins_spans(e);
    for (std::size_t ri = next_candidate(0, i, target, may_join); ri < rects_.size();
         ri = next_candidate(ri + 1, i, target, may_join)) {
      const SpanRange& range = candidates_.range(ri);
      const bool is_target = static_cast<int>(ri) == target;
      const bool in_range = range.first_index >= 0 && i > range.first_index && i <= range.highest_index;
      const RectSpan* partner =
          in_range || is_target || !may_join ? nullptr : join_partner(static_cast<int>(ri), i);
      const bool join = partner != nullptr;
      if (!in_range && !is_target && !join) continue;
      const RectSpan& r = rects_[ri];
      std::optional<Char> c;
      if (e.generated()) {
        c = generated_space(r, i, partner);
      } else {
        c = e.text_char;
        c->char_index = i;
        if (!is_target && !LineGeometry::is_same_line(r.span.rect, c->box, true)) c.reset();
      }
      if (!c) return;
      if (!is_target && !join) {
        const float f = r.span.style.font_size;
        const Rect& b = r.span.rect;
        if (c->box.left < b.left - f || c->box.left > b.right + f || c->box.top < b.top - f ||
            c->box.top > b.bottom + f) {
          continue;
        }
      }
      place(ri, i, *c);
      return;
    }
  }

  std::vector<RectSpan>& rects_;
  const std::vector<CharEntry>& entries_;
  std::vector<int>& owner_;
  Rect crop_;
  std::vector<bool> used_;  // dropped without being placed
  std::vector<bool> in_rect_order_;  // per span: what append_cleaned returned for it last
  OfferCandidates candidates_;  // the spans' ranges, as the spans are now
};

}  // namespace

void place_unassigned_chars(std::vector<RectSpan>& rects, const std::vector<CharEntry>& entries,
                            std::vector<int>& owner, const Rect& crop) {
  UnassignedPlacer(rects, entries, owner, crop).run();
}

}  // namespace morvent::base
