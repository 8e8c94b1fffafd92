#include "docx/line_fitting/docx_measure_span.h"

#include <string>
#include <utility>
#include <vector>

#include "font/font_scanner.h"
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

namespace {

using nimbel::common::CodePointValues;

// A set of code points refilled for every span: the nodes of the last fill are kept for the next
// one instead of being freed and allocated again.
class RefilledCodePointSet {
 public:
  const CodePointValues& of(const TextSpan& span) {
    for (auto entry = set_.begin(); entry != set_.end();) spare_.push_back(set_.extract(entry++));
    set_.reserve(span.chars.size());
    for (const Char& c : span.chars) {
      if (c.code_point != '\t' && c.code_point != '\n') add(c.code_point);
    }
    return set_;
  }

 private:
  void add(uint32_t code_point) {
    if (spare_.empty()) {
      set_.emplace(code_point, 0.0f);
      return;
    }
    CodePointValues::node_type node = std::move(spare_.back());
    spare_.pop_back();
    node.key() = code_point;
    auto inserted = set_.insert(std::move(node));
    if (!inserted.inserted) spare_.push_back(std::move(inserted.node));
  }

  CodePointValues set_;  // every value 0
  std::vector<CodePointValues::node_type> spare_;
};

}  // namespace

void load_renderer_metrics_for_span(const nimbel::common::FontInfo& face, const TextSpan& span) {
  if (face.path.empty() || span.chars.empty()) return;
  // Per thread: this runs for every span lookup, most of them finding everything loaded.
  thread_local RefilledCodePointSet wanted;
  const CodePointValues& code_points = wanted.of(span);
  if (!code_points.empty()) base::FontScanner::load_font_metrics_for_renderer(face, code_points, span.style.font_size);
}

}  // namespace morvent::common
