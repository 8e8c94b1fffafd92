#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <utility>

#include "model/span_append.h"
#include "model/text_geometry.h"
#include "model/text_code_points.h"
#include "model/text_model.h"
#include "model/thai_glyph_order.h"

namespace nimbel::common {

namespace {

using text_geometry::Direction;

// A glyph narrower than this with an invalid box is dropped unless it is white space.
constexpr float kMinimumGlyphWidth = 0.1f;
// How far past the band's right edge a glyph centre may lie and still count as inside.
constexpr float kSplitRightAllowance = 3.0f;

bool is_empty_glyph(const Char& glyph, bool box_valid) {
  if (glyph.keep) {
    return false;
  }
  if (glyph.char_code == 0 && glyph.code_point == 0 && glyph.alt_code == 0) {
    return true;
  }
  return !box_valid && !morvent::utils::is_blank_code_point(glyph.code_point, morvent::utils::BlankSet::kLayoutBlanks) &&
         glyph.box.right - glyph.box.left < kMinimumGlyphWidth;
}

bool is_empty_glyph(const Char& glyph) { return is_empty_glyph(glyph, glyph.box.valid()); }

// Misplaced glyphs that one clean-up moves in singly before leaving the rest to a stable sort.
constexpr std::size_t kMaxGlyphInsertions = 16;

// Stable order of glyphs by key. Glyphs mostly come in order already, or as an ordered run with
// a few glyphs appended: each misplaced glyph moves in after the last glyph of the run whose key
// is not greater, where a stable sort puts it. Past kMaxGlyphInsertions a stable sort finishes
// the job; the glyphs moved so far keep their original order among equal keys, so its result is
// the same.
template <typename Key>
void stable_order_by(std::vector<Char>& glyphs, Key key) {
  if (glyphs.size() < 2) return;
  const auto key_of = [&key](const Char& g) { return text_geometry::sort_key(key(g)); };
  Char* const first = glyphs.data();
  Char* const last = first + glyphs.size();
  float run_last = key_of(*first);
  std::size_t insertions = 0;
  for (Char* g = first + 1; g != last; ++g) {
    const float k = key_of(*g);
    if (!(k < run_last)) {
      run_last = k;
      continue;
    }
    if (++insertions > kMaxGlyphInsertions) {
      std::stable_sort(first, last, [&key_of](const Char& a, const Char& b) { return key_of(a) < key_of(b); });
      return;
    }
    Char* const at = std::upper_bound(first, g, k, [&key_of](float value, const Char& c) { return value < key_of(c); });
    const Char moved = *g;
    std::move_backward(at, g, g + 1);
    *at = moved;
  }
}

bool is_thai_mark(const Char& glyph) {
  constexpr uint32_t kFirstMark = 0x0E31;
  constexpr uint32_t kLastMark = 0x0E4E;
  return glyph.code_point - kFirstMark <= kLastMark - kFirstMark && is_thai_combining_mark(glyph.code_point);
}

// The key cleanup() orders a span's glyphs by when none is a Thai combining mark.
enum class GlyphKey { kRotated, kTop, kHorizontal };

GlyphKey glyph_key(const TextSpan& span) {
  if (text_geometry::is_rotated(span.rotation)) return GlyphKey::kRotated;
  if (span.orientation == Orientation::kVertical ||
      (span.orientation == Orientation::kUnset && text_geometry::aspect_direction(span.rect) == Direction::kVertical)) {
    return GlyphKey::kTop;
  }
  return GlyphKey::kHorizontal;
}

// Calls `use` with the glyph key function of `key` for `span`.
template <typename Use>
void with_glyph_key(const TextSpan& span, GlyphKey key, Use use) {
  switch (key) {
    case GlyphKey::kRotated: {
      const float cos_t = std::cos(span.rotation);
      const float sin_t = std::sin(span.rotation);
      use([cos_t, sin_t](const Char& g) { return g.origin.x * cos_t + g.origin.y * sin_t; });
      return;
    }
    case GlyphKey::kTop:
      use([](const Char& g) { return g.box.top; });
      return;
    case GlyphKey::kHorizontal:
      use([](const Char& g) { return text_geometry::horizontal_key(g); });
      return;
  }
}

// Whether a fold of boxes with `box` in it gives the same bits in any order: a zero edge may
// meet a negative zero, which compares equal to it.
bool unions_in_any_order(const Rect& box) {
  return !box.valid() || (box.left != 0.0f && box.top != 0.0f && box.right != 0.0f && box.bottom != 0.0f);
}

// What dropping the empty glyphs leaves to know: whether a Thai mark is among the rest, and
// the union of their boxes, which is the sorted glyphs' union when `box_in_any_order`.
struct KeptGlyphs {
  bool has_thai_mark = false;
  bool box_in_any_order = true;
  Rect box;
};

// Folds union_rect(box, false) over valid boxes from the zero box: the first one replaces the
// zero box, and a box grown by a valid one stays valid, so each later one only widens the edges.
void add_valid_box(Rect& folded, bool& has_box, const Rect& box) {
  if (!has_box) {
    folded = box;
    has_box = true;
    return;
  }
  folded.left = box.left < folded.left ? box.left : folded.left;
  folded.top = box.top < folded.top ? box.top : folded.top;
  folded.right = box.right > folded.right ? box.right : folded.right;
  folded.bottom = box.bottom > folded.bottom ? box.bottom : folded.bottom;
}

// Each edge of the fold is the extreme value of that edge over the valid boxes. Equal floats
// have equal bits unless they are zeros, so an edge that is not zero came out the same in any
// order; a zero edge may be the negative or the positive zero, whichever came first.
KeptGlyphs drop_empty_glyphs(std::vector<Char>& glyphs) {
  KeptGlyphs kept;
  bool has_box = false;
  Char* const first = glyphs.data();
  Char* const last = first + glyphs.size();
  Char* kept_end = first;
  for (const Char* glyph = first; glyph != last; ++glyph) {
    const bool box_valid = glyph->box.valid();
    if (is_empty_glyph(*glyph, box_valid)) continue;
    kept.has_thai_mark = kept.has_thai_mark || is_thai_mark(*glyph);
    if (box_valid) add_valid_box(kept.box, has_box, glyph->box);
    if (kept_end != glyph) *kept_end = *glyph;
    ++kept_end;
  }
  glyphs.resize(static_cast<std::size_t>(kept_end - first));
  kept.box_in_any_order = unions_in_any_order(kept.box);
  return kept;
}

// False when the glyphs hold a Thai combining mark and take the Thai order instead of a key's.
bool order_glyphs(TextSpan& span, bool has_thai_mark) {
  std::vector<Char>& glyphs = span.chars;
  if (has_thai_mark) {
    order_thai_glyphs(glyphs);
    return false;
  }
  with_glyph_key(span, glyph_key(span), [&glyphs](auto key) { stable_order_by(glyphs, key); });
  return true;
}

// cleanup(); false when the glyphs took the Thai order.
bool clean_up(TextSpan& span) {
  const KeptGlyphs kept = drop_empty_glyphs(span.chars);
  const bool key_order = order_glyphs(span, kept.has_thai_mark);
  span.char_count = static_cast<int32_t>(span.chars.size());
  span.rect = kept.box_in_any_order ? kept.box
                                    : text_geometry::union_of_boxes(span.chars, [](const Char& glyph) { return glyph.box; });
  return key_order;
}

// A piece of a split span: the source's attributes without its glyphs, text, box, overlays
// and tab marks, which belong to the piece's own share of the glyphs.
TextSpan make_piece(const TextSpan& source) {
  TextSpan piece(source, kWithoutContent);
  piece.is_split_piece = false;
  piece.tab_count = 0;
  piece.clear_leading_tab();
  piece.rect = Rect{};
  piece.char_count = 0;
  return piece;
}

void reconcile_source_font(TextSpan& span, const TextSpan& other) {
  if (span.source_font == nullptr) {
    span.source_font = other.source_font;
    span.font_name = other.font_name;
  } else if (other.source_font != nullptr && other.source_font != span.source_font) {
    span.source_font = nullptr;
    span.font_name.clear();
  }
  if (span.source_line_id == 0) {
    span.source_line_id = other.source_line_id;
  } else if (other.source_line_id != 0 && other.source_line_id != span.source_line_id) {
    span.source_line_id = 0;
  }
}

void reconcile_font_plan(ResolvedFontPlanSnapshot& plan, const ResolvedFontPlanSnapshot& other) {
  if (!plan.present) {
    plan = other;
  } else if (other.present &&
             (plan.profile_id != other.profile_id || plan.physical_id != other.physical_id)) {
    plan = ResolvedFontPlanSnapshot{};
  }
}

void reconcile_extraction_values(TextSpan& span, const TextSpan& other) {
  if (span.source_font_identity.empty()) {
    span.source_font_identity = other.source_font_identity;
  } else if (!other.source_font_identity.empty() && other.source_font_identity != span.source_font_identity) {
    span.source_font_identity.clear();
  }
  if (span.extracted_horizontal_scale < 1) {
    span.extracted_horizontal_scale = other.extracted_horizontal_scale;
  } else if (other.extracted_horizontal_scale > 0 &&
             other.extracted_horizontal_scale != span.extracted_horizontal_scale) {
    span.extracted_horizontal_scale = 0;
  }
  if (!(span.extracted_font_size > 0.0f)) {
    span.extracted_font_size = other.extracted_font_size;
  } else if (other.extracted_font_size > 0.0f && !(other.extracted_font_size == span.extracted_font_size)) {
    span.extracted_font_size = 0.0f;
  }
  span.max_font_value = std::max(span.max_font_value, other.max_font_value);
}

}  // namespace

void TextSpan::cleanup(bool /*keep_blanks*/) { clean_up(*this); }

bool append_cleaned(TextSpan& span, const Char& glyph, bool in_rect_order) {
  const GlyphKey key = glyph_key(span);
  if (!in_rect_order || is_thai_combining_mark(glyph.code_point) || !unions_in_any_order(glyph.box)) {
    span.chars.push_back(glyph);
    return clean_up(span) && key == glyph_key(span);
  }
  if (is_empty_glyph(glyph)) return true;
  // The sorted chars with one more go through the stable sort to its upper bound.
  with_glyph_key(span, key, [&span, &glyph](auto key_of) {
    const auto before = [&key_of](const Char& a, const Char& b) {
      return text_geometry::sort_key(key_of(a)) < text_geometry::sort_key(key_of(b));
    };
    span.chars.insert(std::upper_bound(span.chars.begin(), span.chars.end(), glyph, before), glyph);
  });
  span.char_count = static_cast<int32_t>(span.chars.size());
  span.rect.union_rect(glyph.box, false);
  return key == glyph_key(span);
}

std::vector<TextSpan> TextSpan::split(const Rect& band) const {
  const Rect overlap = rect.get_intersect_rect(band);
  if (rect.height() * 0.5f > overlap.height()) {
    return {};
  }
  if (rect.left >= band.left && rect.right <= band.right) {
    return {*this};
  }
  TextSpan pieces[3] = {make_piece(*this), make_piece(*this), make_piece(*this)};
  for (const Char& glyph : chars) {
    const float centre = (glyph.box.left + glyph.box.right) * 0.5f;
    const std::size_t slot = centre < band.left ? 0 : (centre <= band.right + kSplitRightAllowance ? 1 : 2);
    pieces[slot].chars.push_back(glyph);
  }
  std::vector<TextSpan> result;
  for (TextSpan& piece : pieces) {
    if (!piece.chars.empty()) {
      piece.rect = text_geometry::union_of_boxes(piece.chars, [](const Char& glyph) { return glyph.box; });
      result.push_back(std::move(piece));
    }
  }
  // The column tab stays before the leftmost piece.
  if (!result.empty()) {
    result.front().leading_tab = leading_tab;
    result.front().leading_tab_count = leading_tab_count;
  }
  return result;
}

void TextSpan::merge(TextSpan& other) {
  reconcile_source_font(*this, other);
  reconcile_font_plan(font_plan, other.font_plan);
  std::move(other.overlays.begin(), other.overlays.end(), std::back_inserter(overlays));
  other.overlays.clear();
  if (other.chars.empty()) {
    return;
  }
  chars.insert(chars.end(), other.chars.begin(), other.chars.end());
  reconcile_extraction_values(*this, other);
  // One column tab leads the merged span.
  if (!has_leading_tab()) {
    leading_tab = other.leading_tab;
    leading_tab_count = other.leading_tab_count;
  }
  cleanup(true);
  other.chars.clear();
  other.rect = Rect{};
}

int32_t TextSpan::tabs_before() const {
  return std::max(tab_count, 0) + (leading_tab != 0 ? std::max(leading_tab_count, 0) : 0);
}

bool TextSpan::begins_at_tab() const { return is_split_piece || tabs_before() > 0; }

bool TextSpan::has_leading_tab() const { return leading_tab != 0 || leading_tab_count != 0; }

void TextSpan::clear_leading_tab() {
  leading_tab = 0;
  leading_tab_count = 0;
}

bool TextSpan::is_all_for_char(unsigned int cp) const {
  return !chars.empty() &&
         std::all_of(chars.begin(), chars.end(), [cp](const Char& glyph) { return glyph.code_point == cp; });
}

}  // namespace nimbel::common
