#include "font/docx_measure_span.h"

#include <string>

#include "font/font_scanner.h"
#include "font/word_code_point_set.h"
#include "model/string_utils.h"
#include "model/utf8.h"

namespace morvent::common {

using nimbel::common::Char;
using nimbel::common::TextSpan;

nimbel::common::TextSpan make_docx_flow_metric_measure_span_from_text(const TextSpan& span) {
  const std::wstring code_points = utils::StringUtils::utf8_to_wide(span.text);
  if (code_points.empty()) return span;
  Char pattern = span.chars.empty() ? Char{} : span.chars.front();
  pattern.origin = {};
  pattern.box = {};
  pattern.keep = true;
  pattern.char_group = -1;
  TextSpan measure(span, nimbel::common::kWithoutContent);
  measure.text = span.text;
  measure.overlays = span.overlays;
  measure.chars.reserve(code_points.size());
  measure.tab_count = 0;
  for (wchar_t code_point : code_points) {
    Char c = pattern;
    c.char_code = c.code_point = static_cast<uint32_t>(code_point);
    measure.chars.push_back(c);
    if (code_point == L'\t') ++measure.tab_count;
  }
  measure.char_count = static_cast<int32_t>(measure.chars.size());
  return measure;
}

namespace {

// The characters are the text's code points in order, none of them in a glyph group.
bool chars_spell_text(const TextSpan& span) {
  std::size_t pos = 0;
  for (const Char& c : span.chars) {
    if (pos >= span.text.size() || c.char_group != -1) return false;
    if (static_cast<uint32_t>(utils::utf8::decode_next(span.text, &pos)) != c.code_point) return false;
  }
  return pos == span.text.size();
}

}  // namespace

const TextSpan& docx_flow_metric_measure_of(const TextSpan& span, std::optional<TextSpan>& storage) {
  if (span.text.empty() || chars_spell_text(span)) return span;
  storage = make_docx_flow_metric_measure_span_from_text(span);
  return *storage;
}

void load_renderer_metrics_for_span(const nimbel::common::FontInfo& face, const TextSpan& span) {
  if (face.path.empty() || span.chars.empty()) return;
  // Per thread: this runs for every span lookup, most of them finding everything loaded.
  font::WordCodePointSet& wanted = font::thread_code_point_set(font::ThreadCodePointSet::kSpanRendererMetrics);
  wanted.clear();
  for (const Char& c : span.chars) {
    if (c.code_point != '\t' && c.code_point != '\n') wanted.add(c.code_point);
  }
  if (!wanted.empty()) base::FontScanner::load_font_metrics_for_renderer(face, wanted.values(), span.style.font_size);
}

}  // namespace morvent::common
