#include "docx/maker/docx_word_tracking.h"

#include <cctype>
#include <string_view>

#include "docx/maker/docx_span_text.h"
#include "model/utf8.h"

namespace morvent::conversion::docx {

using nimbel::common::TextSpan;

namespace {

bool is_word_break(char32_t cp) {
  return cp <= 0x20 || cp == 0xA0 || (cp >= 0x2000 && cp <= 0x200B) || cp == 0x3000;
}

bool is_punctuation(char32_t cp) {
  return (cp < 0x80 && std::ispunct(static_cast<int>(cp)) != 0) || (cp >= 0x2010 && cp <= 0x205E) ||
         (cp >= 0x3001 && cp <= 0x303F);
}

// What the word split reads of the code points a span's run is written with: how many, the
// first and last, and whether all are punctuation.
struct RunPoints {
  int32_t count = 0;
  char32_t first = 0;
  char32_t last = 0;
  bool all_punctuation = true;

  void add(char32_t cp) {
    if (count++ == 0) first = cp;
    last = cp;
    all_punctuation = all_punctuation && is_punctuation(cp);
  }
  // A piece of punctuation only: its width is not a letter width of the word beside it.
  bool punctuation_only() const { return count > 0 && all_punctuation; }
};

// The span's characters, or its text when it has none.
RunPoints run_points(const TextSpan& span) {
  RunPoints points;
  for (const nimbel::common::Char& c : span.chars) {
    if (c.code_point != 0 && c.code_point <= utils::utf8::kLastCodePoint) points.add(c.code_point);
  }
  if (!span.chars.empty()) return points;
  const std::string_view text = span.text;
  for (std::size_t pos = 0; pos < text.size();) points.add(utils::utf8::decode_next(text, &pos));
  return points;
}

}  // namespace

DocxWordTracking::DocxWordTracking(const nimbel::common::TextLine& line)
    : line_(line), tracking_(line.spans.size()), resolved_(line.spans.size(), false) {
  std::vector<int32_t> characters(line.spans.size(), 0);
  std::size_t begin = 0;
  bool open = false;  // the word at `begin` may go on into the next span
  for (std::size_t i = 0; i < line.spans.size(); ++i) {
    const TextSpan& span = line.spans[i];
    const RunPoints points = run_points(span);
    // Pieces that fitting set at different scales have different widths already.
    const bool same_scale = i > 0 && line.spans[i - 1].font_plan.horizontal_scale == span.font_plan.horizontal_scale;
    const bool punctuation = points.punctuation_only();
    const bool joins = open && same_scale && !punctuation && points.count > 0 && !is_word_break(points.first) &&
                       !span.begins_at_tab() && !is_ocr_span(span);
    if (!joins) {
      resolve_word(begin, i, characters);
      begin = i;
    }
    open = !punctuation && points.count > 0 && !is_word_break(points.last) && !is_ocr_span(span);
    characters[i] = points.count;
  }
  resolve_word(begin, line.spans.size(), characters);
}

void DocxWordTracking::resolve_word(std::size_t begin, std::size_t end, const std::vector<int32_t>& characters) {
  std::vector<font::DocxWordTrackingRunEvidence> runs;
  for (std::size_t i = begin; i < end; ++i) {
    const TextSpan& span = line_.spans[i];
    if (is_ocr_span(span)) continue;
    runs.push_back({{span.font_plan.horizontal_scale, span.font_plan.spacing_twips, span.style.font_size,
                     plan_natural_advance(span)},
                    characters[i]});
  }
  const std::vector<font::DocxTrackingSerialization> word =
      font::FontCompensationPolicy::resolve_docx_word_tracking_serialization(runs);
  std::size_t next = 0;
  for (std::size_t i = begin; i < end; ++i) {
    if (is_ocr_span(line_.spans[i])) continue;
    tracking_[i] = word[next++];
    resolved_[i] = true;
  }
}

const font::DocxTrackingSerialization* DocxWordTracking::find(const TextSpan& span) const {
  const TextSpan* first = line_.spans.data();
  if (&span < first || &span >= first + line_.spans.size()) return nullptr;
  const auto i = static_cast<std::size_t>(&span - first);
  return resolved_[i] ? &tracking_[i] : nullptr;
}

}  // namespace morvent::conversion::docx
