#include "model/span_splits.h"

#include "model/span_measures.h"
#include "model/span_text.h"

#include <cstdint>
#include <utility>

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

constexpr float kGapSplit = 10.0f;

Rect union_of_char_boxes(const std::vector<Char>& chars) {
  Rect box;
  for (const Char& c : chars) box.union_rect(c.box, false);
  return box;
}

TextSpan piece_like(const TextSpan& span) {
  TextSpan piece = span;
  piece.chars.clear();
  piece.text.clear();
  return piece;
}

}  // namespace

std::vector<TextSpan> split_span_at_gaps(TextSpan& span) {
  std::vector<TextSpan> pieces;
  if (span.unmapped_text || span.chars.size() < 2 || has_nonzero_rotation(span)) {
    return pieces;
  }
  std::vector<Char> kept;
  TextSpan* current = nullptr;
  for (std::size_t k = 0; k < span.chars.size(); ++k) {
    const Char& c = span.chars[k];
    if (k > 0 && c.box.left > span.chars[k - 1].box.right + kGapSplit) {
      pieces.push_back(piece_like(span));
      current = &pieces.back();
    }
    (current ? current->chars : kept).push_back(c);
  }
  if (pieces.empty()) return pieces;
  span.chars = std::move(kept);
  span.char_count = static_cast<int32_t>(span.chars.size());
  span.rect = union_of_char_boxes(span.chars);
  set_span_text(span);
  for (TextSpan& p : pieces) {
    p.source_index = p.chars.front().char_index;
    p.cleanup(true);
    set_span_text(p);
  }
  return pieces;
}

std::optional<TextSpan> split_hyphen(TextSpan& span) {
  if (span.chars.size() < 2 || !span.chars.back().hyphen) return std::nullopt;
  TextSpan hyphen = piece_like(span);
  hyphen.style.trailing_flags[0] = true;  // the hyphen-span flag
  hyphen.chars.push_back(span.chars.back());
  hyphen.source_index = hyphen.chars.front().char_index;
  hyphen.cleanup(true);
  set_span_text(hyphen);
  span.chars.pop_back();
  span.char_count = static_cast<int32_t>(span.chars.size());
  span.rect = union_of_char_boxes(span.chars);
  set_span_text(span);
  return hyphen;
}

void repair_spans(std::vector<TextSpan>& spans) {
  std::vector<TextSpan> added;
  for (TextSpan& s : spans) {
    if (s.chars.size() == 1 && (s.chars[0].code_point == 0x201C || s.chars[0].code_point == 0x201D)) {
      s.rect.bottom += s.style.font_size * 0.5f;
    }
    std::vector<TextSpan> pieces = split_span_at_gaps(s);
    TextSpan& last = pieces.empty() ? s : pieces.back();
    std::optional<TextSpan> hyphen = split_hyphen(last);
    for (TextSpan& p : pieces) added.push_back(std::move(p));
    if (hyphen) added.push_back(std::move(*hyphen));
  }
  for (TextSpan& s : added) spans.push_back(std::move(s));
}

}  // namespace morvent::utils
