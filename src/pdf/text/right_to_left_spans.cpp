#include "pdf/text/right_to_left_spans.h"

#include "model/span_text.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace morvent::base {
namespace {

using nimbel::common::Char;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

constexpr uint32_t kLastBasicPlaneCodePoint = 0xFFFF;

bool is_right_to_left(uint32_t code_point) {
  const UCharDirection direction = u_charDirection(static_cast<UChar32>(code_point));
  return direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC;
}

bool needs_logical_order(const TextSpan& span) {
  bool right_to_left = false;
  for (const Char& c : span.chars) {
    if (c.code_point > kLastBasicPlaneCodePoint) return false;
    right_to_left = right_to_left || is_right_to_left(c.code_point);
  }
  return right_to_left;
}

float centre_x(const Char& c) { return c.box.valid() ? (c.box.left + c.box.right) / 2 : c.origin.x; }

bool same_glyph(const Char& a, const Char& b) {
  return a.box.left == b.box.left && a.box.top == b.box.top && a.box.right == b.box.right &&
         a.box.bottom == b.box.bottom;
}

// The code points of one right-to-left glyph (a ligature such as lam-alef) follow each other in
// reading order; in the visual sequence they are turned round, so that the reordering puts them
// back.
void turn_right_to_left_glyph_pieces(std::vector<Char>& visual) {
  for (std::size_t first = 0; first < visual.size();) {
    std::size_t end = first + 1;
    while (end < visual.size() && same_glyph(visual[first], visual[end])) ++end;
    const bool right_to_left = std::all_of(visual.begin() + static_cast<std::ptrdiff_t>(first),
                                           visual.begin() + static_cast<std::ptrdiff_t>(end),
                                           [](const Char& c) { return is_right_to_left(c.code_point); });
    if (end - first > 1 && right_to_left) {
      std::reverse(visual.begin() + static_cast<std::ptrdiff_t>(first), visual.begin() + static_cast<std::ptrdiff_t>(end));
    }
    first = end;
  }
}

struct BidiDeleter {
  void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

// Logical order of `chars`, given in visual order; empty when the algorithm fails.
std::vector<Char> logical_order(const std::vector<Char>& chars) {
  std::vector<UChar> text;
  text.reserve(chars.size());
  for (const Char& c : chars) text.push_back(static_cast<UChar>(c.code_point));
  const auto length = static_cast<int32_t>(text.size());
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UBiDi, BidiDeleter> bidi(ubidi_openSized(length, 0, &status));
  if (U_FAILURE(status)) return {};
  ubidi_setInverse(bidi.get(), true);
  ubidi_setPara(bidi.get(), text.data(), length, UBIDI_RTL, nullptr, &status);
  std::vector<int32_t> map(text.size());
  ubidi_getVisualMap(bidi.get(), map.data(), &status);
  if (U_FAILURE(status)) return {};
  std::vector<Char> ordered;
  ordered.reserve(chars.size());
  for (const int32_t index : map) {
    if (index < 0 || index >= length) return {};
    ordered.push_back(chars[static_cast<std::size_t>(index)]);
  }
  return ordered;
}

void order_lines(TextObject& text) {
  for (nimbel::common::TextLine& line : text.lines) order_right_to_left_spans(line.spans);
}

}  // namespace

void order_right_to_left_spans(std::vector<TextSpan>& spans) {
  for (TextSpan& span : spans) {
    if (!needs_logical_order(span)) continue;
    std::vector<Char> visual = span.chars;
    std::stable_sort(visual.begin(), visual.end(),
                     [](const Char& a, const Char& b) { return centre_x(a) < centre_x(b); });
    turn_right_to_left_glyph_pieces(visual);
    std::vector<Char> ordered = logical_order(visual);
    if (ordered.size() != span.chars.size()) continue;
    span.chars = std::move(ordered);
    utils::set_span_text(span);
  }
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
}

}  // namespace morvent::base
