#include "pdf/text/right_to_left_spans.h"

#include "model/catalogue_object.h"
#include "model/span_text.h"
#include "model/text_direction.h"
#include "model/text_geometry.h"
#include "pdf/text/mirrored_brackets.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace morvent::base {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// Stands in the text given to the algorithm for a span without glyphs (an inline image) and
// for a value that is no Unicode scalar: a neutral that goes with its neighbours.
constexpr uint32_t kObjectReplacement = 0xFFFC;

// One glyph of a line, or a whole span that has no glyphs.
struct Glyph {
  std::size_t span = 0;
  std::size_t index = 0;  // in the span's chars
  uint32_t code_point = kObjectReplacement;
  Rect box;
  float place = 0.0f;  // position along the line
  bool reads_right_to_left = false;  // its level after reordering is odd
};

UCharDirection direction_of(uint32_t code_point) { return u_charDirection(static_cast<UChar32>(code_point)); }

bool is_right_to_left(uint32_t code_point) { return utils::is_right_to_left_letter(code_point); }

bool is_mark(uint32_t code_point) { return direction_of(code_point) == U_DIR_NON_SPACING_MARK; }

bool is_blank(uint32_t code_point) { return code_point == 0xA0 || direction_of(code_point) == U_WHITE_SPACE_NEUTRAL; }

float centre_x(const Rect& box) { return (box.left + box.right) / 2; }

// An origin within a box's width of the box, so one that was never set is not taken.
bool has_origin(const Char& c) {
  const float width = c.box.right - c.box.left;
  return c.box.valid() && std::isfinite(c.origin.x) && c.origin.x >= c.box.left - width &&
         c.origin.x <= c.box.right + width;
}

// Where a glyph stands in the line: its origin, the pen position it was drawn from (cursive
// glyphs overlap, so their boxes' centres may come out of order); the centre of the box of a
// blank, which lies in the gap it stands for, and of a glyph without a known origin.
float place_of(const Char& c) {
  if (!c.generated && !is_blank(c.code_point) && has_origin(c)) return c.origin.x;
  return c.box.valid() ? centre_x(c.box) : c.origin.x;
}

std::vector<Glyph> glyphs_of(const std::vector<TextSpan>& spans) {
  std::vector<Glyph> glyphs;
  for (std::size_t s = 0; s < spans.size(); ++s) {
    const TextSpan& span = spans[s];
    if (span.chars.empty()) glyphs.push_back({s, 0, kObjectReplacement, span.rect, centre_x(span.rect)});
    for (std::size_t i = 0; i < span.chars.size(); ++i) {
      const Char& c = span.chars[i];
      glyphs.push_back({s, i, c.code_point, c.box, place_of(c)});
    }
  }
  return glyphs;
}

// Glyph boxes closer than this share of their height are touching: no word gap lies between.
constexpr float kTouchingShare = 0.1f;

bool is_letter_glyph(const Glyph& g) { return !is_blank(g.code_point) && !is_mark(g.code_point); }

// The letter boxes of a line, for the room around a point.
class LetterBoxes {
 public:
  explicit LetterBoxes(const std::vector<Glyph>& glyphs) {
    for (const Glyph& g : glyphs) {
      if (!is_letter_glyph(g) || !g.box.valid()) continue;
      boxes_.push_back(g.box);
      rights_.push_back(g.box.right);
      height_ = std::max(height_, g.box.height());
    }
    std::sort(boxes_.begin(), boxes_.end(), [](const Rect& a, const Rect& b) { return a.left < b.left; });
    std::sort(rights_.begin(), rights_.end());
    float reach = -INFINITY;
    for (const Rect& box : boxes_) {
      reach = std::max(reach, box.right);
      right_reach_.push_back(reach);
    }
  }

  float height() const { return height_; }

  // The free room between the boxes around `x`, boxes within `reach` of it counting as beside
  // it; none when a box covers it.
  std::optional<std::pair<float, float>> room_around(float x, float reach) const {
    const auto right_end = std::upper_bound(rights_.begin(), rights_.end(), x + reach);
    const auto from_left = std::lower_bound(boxes_.begin(), boxes_.end(), x - reach,
                                            [](const Rect& box, float value) { return box.left < value; });
    const auto before = static_cast<std::size_t>(from_left - boxes_.begin());
    const bool covered = before > 0 && right_reach_[before - 1] > x + reach;
    if (covered || right_end == rights_.begin() || from_left == boxes_.end()) return std::nullopt;
    const float left = *(right_end - 1);
    const float right = from_left->left;
    if (!(left < right)) return std::nullopt;
    return std::make_pair(left, right);
  }

 private:
  std::vector<Rect> boxes_;         // by left edge
  std::vector<float> right_reach_;  // the largest right edge of the boxes up to each one
  std::vector<float> rights_;       // right edges, ascending
  float height_ = 0.0f;
};

// A blank drawn without width stands at one end of the word gap it belongs to, where the pen
// was after the glyph before it in the content stream, which may be inside the next glyph's
// origin. It is placed at the middle of the free room between the letter boxes around it,
// unless a letter's box covers it.
void place_blanks_in_their_gaps(std::vector<Glyph>& glyphs) {
  const LetterBoxes letters(glyphs);
  const float reach = kTouchingShare * letters.height();
  for (Glyph& blank : glyphs) {
    if (!is_blank(blank.code_point) || !std::isfinite(blank.box.left) || blank.box.left != blank.box.right) continue;
    if (const auto room = letters.room_around(blank.box.left, reach)) blank.place = (room->first + room->second) / 2;
  }
}

bool same_box(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The code points of one right-to-left glyph (a ligature such as lam-alef) follow each other in
// reading order; in the visual sequence they are turned round, so that the reordering puts them
// back.
void turn_right_to_left_glyph_pieces(std::vector<Glyph>& visual) {
  for (std::size_t first = 0; first < visual.size();) {
    std::size_t end = first + 1;
    while (end < visual.size() && same_box(visual[first].box, visual[end].box)) ++end;
    const auto begin_it = visual.begin() + static_cast<std::ptrdiff_t>(first);
    const auto end_it = visual.begin() + static_cast<std::ptrdiff_t>(end);
    if (end - first > 1 && std::all_of(begin_it, end_it, [](const Glyph& g) { return is_right_to_left(g.code_point); })) {
      std::reverse(begin_it, end_it);
    }
    first = end;
  }
}

// A blank without width between two right-to-left letters whose boxes touch is no gap between
// words (the engine puts one where a mark moves the pen back inside a word): it is left out.
void drop_blanks_inside_words(std::vector<Glyph>& visual) {
  std::vector<Glyph> kept;
  kept.reserve(visual.size());
  for (std::size_t k = 0; k < visual.size(); ++k) {
    const Glyph& g = visual[k];
    if (!is_blank(g.code_point) || g.box.left != g.box.right) {
      kept.push_back(g);
      continue;
    }
    const auto before = std::find_if(visual.rbegin() + static_cast<std::ptrdiff_t>(visual.size() - k), visual.rend(),
                                     is_letter_glyph);
    const auto after = std::find_if(visual.begin() + static_cast<std::ptrdiff_t>(k + 1), visual.end(), is_letter_glyph);
    const bool touching = before != visual.rend() && after != visual.end() && is_right_to_left(before->code_point) &&
                          is_right_to_left(after->code_point) &&
                          after->box.left - before->box.right <
                              kTouchingShare * std::max(before->box.height(), after->box.height());
    if (!touching) kept.push_back(g);
  }
  visual = std::move(kept);
}

// A non-spacing mark (a vowel sign, a shadda) is drawn over its base letter, so its centre may
// fall on either side of the base's. In the visual sequence the marks go to the base's trailing
// side (left of a right-to-left letter, right of a left-to-right one): the reordering then puts
// them after their base, as they are typed. The base is the neighbour whose centre is nearer.
void place_marks_by_their_bases(std::vector<Glyph>& visual) {
  for (std::size_t first = 0; first < visual.size();) {
    if (!is_mark(visual[first].code_point)) {
      ++first;
      continue;
    }
    std::size_t end = first + 1;
    while (end < visual.size() && is_mark(visual[end].code_point)) ++end;
    if (first == 0 && end == visual.size()) return;
    Rect marks;
    for (std::size_t k = first; k < end; ++k) marks.union_rect(visual[k].box, false);
    const auto distance = [&marks](const Glyph& g) { return std::fabs(centre_x(g.box) - centre_x(marks)); };
    const bool base_on_left =
        end == visual.size() || (first > 0 && distance(visual[first - 1]) <= distance(visual[end]));
    const auto at = [&visual](std::size_t k) { return visual.begin() + static_cast<std::ptrdiff_t>(k); };
    const bool base_right_to_left = is_right_to_left(visual[base_on_left ? first - 1 : end].code_point);
    if (base_on_left && base_right_to_left) std::rotate(at(first - 1), at(first), at(end));
    if (!base_on_left && !base_right_to_left) std::rotate(at(first), at(end), at(end + 1));
    first = base_on_left ? end : end + 1;
  }
}

// A right-to-left letter joins no glyph of another script or a sign, so beside one of them a
// gap of this share of the taller box is a word gap, drawn as a move of the pen without a
// blank; the side bearings of signs such as ":" and ")" leave less.
constexpr float kDirectionChangeGapShare = 0.3f;

bool is_direction_change_gap(const Glyph& a, const Glyph& b) {
  const bool change = is_letter_glyph(a) && is_letter_glyph(b) && a.code_point != kObjectReplacement &&
                      b.code_point != kObjectReplacement &&
                      is_right_to_left(a.code_point) != is_right_to_left(b.code_point);
  return change && a.box.valid() && b.box.valid() &&
         b.box.left - a.box.right >= kDirectionChangeGapShare * std::max(a.box.height(), b.box.height());
}

// A blank that fills the gap between two glyphs, given to the span of `owner`.
Glyph blank_between(std::vector<TextSpan>& spans, const Glyph& a, const Glyph& b, const Glyph& owner) {
  std::vector<Char>& chars = spans[owner.span].chars;
  Char blank = chars[owner.index];
  blank.char_code = blank.code_point = blank.alt_code = ' ';
  blank.generated = true;
  blank.hyphen = false;
  blank.box.left = a.box.right;
  blank.box.right = b.box.left;
  blank.origin.x = blank.box.left;
  blank.char_value = blank.box.right;
  chars.push_back(blank);
  return {owner.span, chars.size() - 1, blank.code_point, blank.box, centre_x(blank.box)};
}

// Puts a blank into every such word gap that has none. It goes to the
// span of the glyph that reads in the line's direction, the side the blank joins in reading
// order.
void add_blanks_at_direction_changes(std::vector<TextSpan>& spans, std::vector<Glyph>& visual, bool right_to_left) {
  std::vector<Glyph> filled;
  filled.reserve(visual.size());
  for (std::size_t k = 0; k < visual.size(); ++k) {
    filled.push_back(visual[k]);
    if (k + 1 == visual.size() || !is_direction_change_gap(visual[k], visual[k + 1])) continue;
    const Glyph& a = visual[k];
    const Glyph& b = visual[k + 1];
    const Glyph& owner = is_right_to_left(a.code_point) == right_to_left ? a : b;
    if (spans[owner.span].chars.empty()) continue;
    filled.push_back(blank_between(spans, a, b, owner));
  }
  visual = std::move(filled);
}

UBiDiLevel paragraph_level(const std::vector<Glyph>& glyphs) {
  utils::StrongLetters letters;
  for (const Glyph& g : glyphs) letters.add(g.code_point);
  return letters.reads_right_to_left() ? UBIDI_RTL : UBIDI_LTR;
}

struct BidiDeleter {
  void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

// The glyphs in logical order, given in visual order; empty when the algorithm fails.
std::vector<Glyph> logical_order(const std::vector<Glyph>& visual, UBiDiLevel level) {
  std::vector<UChar> text;
  std::vector<std::size_t> glyph_of_unit;
  for (std::size_t k = 0; k < visual.size(); ++k) {
    UChar32 c = static_cast<UChar32>(visual[k].code_point);
    if (visual[k].code_point > 0x10FFFF || U_IS_SURROGATE(c)) c = kObjectReplacement;
    UChar units[2];
    int32_t length = 0;
    U16_APPEND_UNSAFE(units, length, c);
    text.insert(text.end(), units, units + length);
    glyph_of_unit.insert(glyph_of_unit.end(), static_cast<std::size_t>(length), k);
  }
  const auto length = static_cast<int32_t>(text.size());
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UBiDi, BidiDeleter> bidi(ubidi_openSized(length, 0, &status));
  if (U_FAILURE(status)) return {};
  ubidi_setInverse(bidi.get(), true);
  ubidi_setPara(bidi.get(), text.data(), length, level, nullptr, &status);
  std::vector<int32_t> map(text.size());
  ubidi_getVisualMap(bidi.get(), map.data(), &status);
  const UBiDiLevel* levels = ubidi_getLevels(bidi.get(), &status);
  if (U_FAILURE(status) || levels == nullptr) return {};
  std::vector<Glyph> ordered;
  ordered.reserve(visual.size());
  std::vector<bool> taken(visual.size(), false);
  for (const int32_t unit : map) {
    if (unit < 0 || unit >= length) return {};
    const std::size_t k = glyph_of_unit[static_cast<std::size_t>(unit)];
    if (taken[k]) continue;  // the other half of a surrogate pair
    taken[k] = true;
    ordered.push_back(visual[k]);
    ordered.back().reads_right_to_left = (levels[unit] & 1) != 0;
  }
  return ordered.size() == visual.size() ? ordered : std::vector<Glyph>{};
}

// The right-to-left brackets of the line are given the characters they read as.
void read_right_to_left_brackets(std::vector<TextSpan>& spans, const std::vector<Glyph>& logical) {
  std::vector<const Glyph*> brackets;
  std::vector<uint32_t> code_points;
  for (const Glyph& g : logical) {
    if (!g.reads_right_to_left || !MirroredBrackets::is_bracket(g.code_point) || spans[g.span].chars.empty()) continue;
    brackets.push_back(&g);
    code_points.push_back(g.code_point);
  }
  const std::vector<uint32_t> read = MirroredBrackets::as_read(code_points);
  for (std::size_t k = 0; k < brackets.size(); ++k) spans[brackets[k]->span].chars[brackets[k]->index].code_point = read[k];
}

// The span of `source` holding the glyphs `first` to `end` of `logical`, in that order.
TextSpan piece_of(const TextSpan& source, const std::vector<Glyph>& logical, std::size_t first, std::size_t end,
                  bool first_piece) {
  TextSpan piece = source;
  if (source.chars.empty()) return piece;
  piece.chars.clear();
  for (std::size_t k = first; k < end; ++k) piece.chars.push_back(source.chars[logical[k].index]);
  utils::set_span_text(piece);
  if (piece.chars.size() == source.chars.size()) return piece;
  piece.char_count = static_cast<int32_t>(piece.chars.size());
  const Rect box = nimbel::common::text_geometry::union_of_boxes(piece.chars, [](const Char& c) { return c.box; });
  if (box.valid()) piece.rect = box;
  if (!first_piece) piece.overlays.clear();
  return piece;
}

bool starts_at_tab(const TextSpan& span) { return span.is_split_piece || span.tab_count > 0; }

// The spans of one tab-delimited part of a line, in reading order.
std::vector<TextSpan> reading_order(std::vector<TextSpan> spans) {
  std::vector<Glyph> glyphs = glyphs_of(spans);
  const bool placed = std::all_of(glyphs.begin(), glyphs.end(), [](const Glyph& g) { return std::isfinite(g.place); });
  if (!placed || std::none_of(glyphs.begin(), glyphs.end(), [](const Glyph& g) { return is_right_to_left(g.code_point); })) {
    return spans;
  }
  place_blanks_in_their_gaps(glyphs);
  std::stable_sort(glyphs.begin(), glyphs.end(), [](const Glyph& a, const Glyph& b) {
    // A blank drawn with no width at the start of a glyph goes before it.
    if (a.place == b.place) return is_blank(a.code_point) && !is_blank(b.code_point);
    return a.place < b.place;
  });
  turn_right_to_left_glyph_pieces(glyphs);
  drop_blanks_inside_words(glyphs);
  place_marks_by_their_bases(glyphs);
  // Blanks after the last glyph (the space that joins the line to the next) stay at the end.
  std::size_t blanks = 0;
  while (blanks < glyphs.size() && is_blank(glyphs[glyphs.size() - 1 - blanks].code_point)) ++blanks;
  const std::vector<Glyph> trailing(glyphs.end() - static_cast<std::ptrdiff_t>(blanks), glyphs.end());
  glyphs.resize(glyphs.size() - blanks);
  const UBiDiLevel level = paragraph_level(glyphs);
  add_blanks_at_direction_changes(spans, glyphs, level == UBIDI_RTL);
  std::vector<Glyph> logical = logical_order(glyphs, level);
  if (logical.empty()) return spans;
  read_right_to_left_brackets(spans, logical);
  logical.insert(logical.end(), trailing.begin(), trailing.end());
  std::vector<TextSpan> ordered;
  std::vector<bool> cut(spans.size(), false);
  for (std::size_t first = 0; first < logical.size();) {
    const std::size_t span = logical[first].span;
    std::size_t end = first + 1;
    while (end < logical.size() && logical[end].span == span) ++end;
    ordered.push_back(piece_of(spans[span], logical, first, end, !cut[span]));
    cut[span] = true;
    first = end;
  }
  const int32_t tabs = spans.front().tab_count;
  const bool tab_mark = spans.front().is_split_piece;
  for (TextSpan& span : ordered) {
    span.tab_count = 0;
    span.is_split_piece = false;
  }
  ordered.front().tab_count = tabs;
  ordered.front().is_split_piece = tab_mark;
  return ordered;
}

void order_lines(TextObject& text) {
  for (TextLine& line : text.lines) order_right_to_left_line(line);
}

bool holds_right_to_left_letter(const TextLine& line) {
  return std::any_of(line.spans.begin(), line.spans.end(), [](const TextSpan& span) {
    return std::any_of(span.chars.begin(), span.chars.end(),
                       [](const Char& c) { return is_right_to_left(c.code_point); });
  });
}

}  // namespace

// A line without right-to-left letters keeps its spans where they are: rebuilding every line of
// a document would leave each with the spare room of a grown vector.
void order_right_to_left_line(TextLine& line) {
  if (!line.horizontal || line.spans.empty() || !holds_right_to_left_letter(line)) return;
  std::vector<TextSpan> ordered;
  ordered.reserve(line.spans.size());
  for (std::size_t first = 0; first < line.spans.size();) {
    std::size_t end = first + 1;
    while (end < line.spans.size() && !starts_at_tab(line.spans[end])) ++end;
    std::vector<TextSpan> part(std::make_move_iterator(line.spans.begin() + static_cast<std::ptrdiff_t>(first)),
                               std::make_move_iterator(line.spans.begin() + static_cast<std::ptrdiff_t>(end)));
    for (TextSpan& span : reading_order(std::move(part))) ordered.push_back(std::move(span));
    first = end;
  }
  line.spans = std::move(ordered);
}

void order_right_to_left_text(nimbel::common::PageObject& object) {
  if (TextObject* text = object.get_text()) order_lines(*text);
  if (nimbel::common::ListObject* list = object.get_list()) {
    for (TextObject& item : list->item_objects) order_lines(item);
  }
  if (nimbel::common::TableObject* table = object.get_table()) {
    for (std::vector<TextObject>& cell : table->cell_texts) {
      for (TextObject& text : cell) order_lines(text);
    }
  }
  if (nimbel::common::CatalogueObject* catalogue = object.get_catalogue()) {
    for (auto& entry : catalogue->entries) order_lines(entry.text);
  }
}

}  // namespace morvent::base
