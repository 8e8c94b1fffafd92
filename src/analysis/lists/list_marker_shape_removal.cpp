#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/lists/list_marker_shapes.h"
#include "model/span_text.h"

namespace morvent::core {
namespace {

using nimbel::common::Char;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

// The characters a marker of the shape ends with, in the order they are looked for.
std::vector<wchar_t> shape_terminators(MarkerShape shape) {
  switch (shape) {
    case MarkerShape::kDecimalPeriod:
    case MarkerShape::kUpperLetterPeriod:
    case MarkerShape::kLowerRomanPeriod:
    case MarkerShape::kLowerLetterPeriod:
      return {L'.'};
    case MarkerShape::kDecimalParen:
    case MarkerShape::kCjkNumeralParens:
    case MarkerShape::kLowerLetterParen:
    case MarkerShape::kDecimalParens:
      return {L')', L'\uFF09'};
    case MarkerShape::kCjkNumeralComma:
      return {L'\u3001'};
    default:
      return {};
  }
}

void set_chars(TextSpan& span, std::vector<Char>&& chars) {
  span.chars = std::move(chars);
  span.char_count = static_cast<std::int32_t>(span.chars.size());
  span.text.clear();
  utils::set_span_text(span);
}

// Where the body starts once the span lost `removed` characters and then its terminator: the
// terminator's right edge, unless a size-based estimate from the span's start fits inside it.
float body_start(const TextSpan& span, float start, std::size_t removed, const Char& terminator) {
  const float size = span.style.font_size;
  float estimate = 0.0f;
  for (std::size_t i = 0; i < removed; ++i) estimate = std::trunc(estimate + size);
  estimate = std::trunc(estimate + size);
  const float width = terminator.box.right - terminator.box.left;
  return estimate + size < width ? start + estimate : terminator.box.right;
}

// Removes characters from the span starts through the first `terminator`; 0 when no span has it.
float strip_through(TextLine& line, wchar_t terminator) {
  for (TextSpan& span : line.spans) {
    if (span.chars.empty()) continue;
    const auto at = std::find_if(span.chars.begin(), span.chars.end(),
                                 [&](const Char& c) { return c.code_point == static_cast<std::uint32_t>(terminator); });
    if (at == span.chars.end()) {
      set_chars(span, {});
      continue;
    }
    const float start = std::trunc(span.chars.front().box.left);
    const auto removed = static_cast<std::size_t>(at - span.chars.begin());
    const Char end = *at;
    const auto body = std::find_if(at + 1, span.chars.end(), [](const Char& c) { return c.code_point != U' '; });
    set_chars(span, std::vector<Char>(body, span.chars.end()));
    return body_start(span, start, removed, end);
  }
  return 0.0f;
}

}  // namespace

float remove_list_feature_str(MarkerShape shape, TextLine& line) {
  const std::vector<wchar_t> terminators = shape_terminators(shape);
  if (terminators.empty()) return 0.0f;
  const std::wstring text = line.get_wtext();
  float result = 0.0f;
  for (const wchar_t terminator : terminators) {
    if (text.find(terminator) == std::wstring::npos) continue;
    result = strip_through(line, terminator);
    break;
  }
  std::erase_if(line.spans, [](const TextSpan& span) { return span.chars.empty(); });
  return result;
}

}  // namespace morvent::core
