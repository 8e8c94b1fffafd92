#include "analysis/spans/stray_symbol_spans.h"

#include <algorithm>
#include <cstddef>

#include "model/line_geometry.h"
#include "model/span_text.h"

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

bool is_blank(const TextSpan& span) {
  return std::all_of(span.chars.begin(), span.chars.end(),
                     [](const Char& c) { return c.code_point == 0x20; });
}

bool may_join_neighbour(const TextSpan& span) {
  if (span.rotation != 0.0f || span.is_split_piece || span.tab_count > 0) return false;
  // A span emptied earlier takes no part.
  if (!span.rect.valid()) return false;
  return is_blank(span) ||
         span.chars.size() <= static_cast<std::size_t>(StraySymbolSpans::kMaxStrayGlyphs);
}

void empty_span(TextSpan& span) {
  span.rect = {0, 0, 0, 0};
  span.chars.clear();
}

float centre_x(const Rect& r) { return (r.left + r.right) * 0.5f; }

// The span `j` is close enough, on the same line and in the same style to take span `i`.
bool is_partner(const TextSpan& si, const TextSpan& sj) {
  if (!sj.rect.valid() || si.rect.height() > sj.rect.height()) return false;
  if (!LineGeometry::is_same_line(si.rect, sj.rect, true)) return false;
  const float t = 2.0f * si.style.font_size;
  const float cx = centre_x(si.rect);
  const float cy = (si.rect.top + si.rect.bottom) * 0.5f;
  const bool centre_near = sj.rect.left - t <= cx && cx <= sj.rect.right + t &&
                           sj.rect.top - t <= cy && cy <= sj.rect.bottom + t;
  return centre_near && si.rect.is_overlap_on_x(sj.rect, t) && si.style == sj.style;
}

class StrayMerge {
 public:
  explicit StrayMerge(std::vector<TextSpan>& spans) : spans_(spans) {}

  void run() {
    for (std::size_t i = 0; i < spans_.size(); ++i) {
      TextSpan& span = spans_[i];
      if (!may_join_neighbour(span)) continue;
      if (join_partner(i)) continue;
      if (is_blank(span) &&
          std::max(span.rect.width(), span.rect.height()) < StraySymbolSpans::kTinyBlank) {
        empty_span(span);
      }
    }
  }

 private:
  std::size_t window_begin(std::size_t i) const {
    const auto reach = static_cast<std::size_t>(StraySymbolSpans::kNeighbourWindow);
    return i > reach ? i - reach : 0;
  }
  std::size_t window_end(std::size_t i) const {
    return std::min(i + static_cast<std::size_t>(StraySymbolSpans::kNeighbourWindow),
                    spans_.size());
  }

  bool join_partner(std::size_t i) {
    for (std::size_t j = window_begin(i); j < window_end(i); ++j) {
      if (j == i || !is_partner(spans_[i], spans_[j]) || word_gap_between(spans_[i], spans_[j]) ||
          glyph_in_gap(i, j)) {
        continue;
      }
      absorb(spans_[j], spans_[i]);
      return true;
    }
    return false;
  }

  // A gap as wide as a word space stands between the boxes of a span with text and its
  // partner: joined, the two would read as one word.
  static bool word_gap_between(const TextSpan& stray, const TextSpan& partner) {
    const float gap = std::max(stray.rect.left, partner.rect.left) -
                      std::min(stray.rect.right, partner.rect.right);
    return !is_blank(stray) && gap >= StraySymbolSpans::kWordGapShare * stray.style.font_size;
  }

  // Some third span of the line in the window has a glyph centre strictly between the facing
  // glyphs of the two spans (which covers the gap between their boxes): joined, the two would
  // leave that glyph outside the run it stands in. Spans that overlap are tested too, since a
  // run drawn with kerned, raised or lowered letters (a logo) overlaps its neighbours.
  bool glyph_in_gap(std::size_t i, std::size_t j) const {
    const TextSpan& a = spans_[i];
    const TextSpan& b = spans_[j];
    const bool a_first = centre_x(a.rect) <= centre_x(b.rect);
    const float from = facing_glyph_centre(a, a_first);
    const float to = facing_glyph_centre(b, !a_first);
    const float low = std::min(from, to);
    const float high = std::max(from, to);
    for (std::size_t l = window_begin(i); l < window_end(i); ++l) {
      const TextSpan& third = spans_[l];
      if (l == i || l == j || third.chars.empty() || third.rotation != 0.0f ||
          !a.rect.is_overlap_on_y(third.rect, 0.0f)) {
        continue;
      }
      const bool inside = std::any_of(third.chars.begin(), third.chars.end(), [&](const Char& c) {
        const float x = centre_x(c.box);
        return low < x && x < high;
      });
      if (inside) return true;
    }
    return false;
  }

  // The centre x of the span's rightmost (or leftmost) glyph; the box centre without glyphs.
  static float facing_glyph_centre(const TextSpan& span, bool rightmost) {
    if (span.chars.empty()) return centre_x(span.rect);
    const auto by_centre = [](const Char& x, const Char& y) {
      return centre_x(x.box) < centre_x(y.box);
    };
    const auto edge = rightmost ? std::max_element(span.chars.begin(), span.chars.end(), by_centre)
                                : std::min_element(span.chars.begin(), span.chars.end(), by_centre);
    return centre_x(edge->box);
  }

  static void absorb(TextSpan& into, TextSpan& stray) {
    const auto at = stray.rect.left > into.rect.left ? into.chars.end() : into.chars.begin();
    into.chars.insert(at, stray.chars.begin(), stray.chars.end());
    into.max_font_value = std::max(into.max_font_value, stray.max_font_value);
    into.tab_count = std::max(into.tab_count, stray.tab_count);
    into.cleanup(true);
    set_span_text(into);
    empty_span(stray);
  }

  std::vector<TextSpan>& spans_;
};

}  // namespace

void StraySymbolSpans::merge_stray_symbol_spans(std::vector<TextSpan>& spans) {
  StrayMerge(spans).run();
}

}  // namespace morvent::utils
