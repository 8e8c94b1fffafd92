#include "docx/line_fitting/docx_measure_span.h"

#include <string>

#include "font/font_scanner.h"
#include "model/string_utils.h"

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

void load_renderer_metrics_for_span(const nimbel::common::FontInfo& face, const TextSpan& span) {
  if (face.path.empty() || span.chars.empty()) return;
  nimbel::common::CodePointValues wanted;
  for (const Char& c : span.chars) {
    if (c.code_point != '\t' && c.code_point != '\n') wanted.emplace(c.code_point, 0.0f);
  }
  if (!wanted.empty()) base::FontScanner::load_font_metrics_for_renderer(face, wanted, span.style.font_size);
}

}  // namespace morvent::common
