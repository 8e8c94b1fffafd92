#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "docx/line_fitting/docx_paragraph_fit.h"
#include "docx/line_fitting/line_fitting_core.h"
#include "font/font_compensation_policy.h"
#include "font/font_info.h"
#include "model/span_text.h"
#include "model/text_model.h"
#include "model/utf8.h"

// Hand-built paragraphs for the post-fit passes, and a fitting core whose faces are tables of
// advances: widths in points are size x advance / 72, so cases can be computed by hand.
namespace morvent::common::testing {

using nimbel::common::Char;
using nimbel::common::FontInfo;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

inline constexpr float kBaseline = 100.0f;

// A face record (no file) with these advances at 72 pt.
inline FontInfo advance_face(std::initializer_list<std::pair<char32_t, float>> advances) {
  FontInfo face;
  face.family = "Advance Table";
  for (const auto& [cp, advance] : advances) {
    nimbel::common::CharMetrics metrics;
    metrics.advance_72 = advance;
    metrics.line_height_72 = 80.0f;
    face.char_metrics.insert(static_cast<uint32_t>(cp), metrics);
  }
  return face;
}

// One glyph at `x` whose box is `width` wide.
inline Char glyph(char32_t cp, float x, float width, float size) {
  Char c;
  c.char_code = c.code_point = static_cast<uint32_t>(cp);
  c.origin = {x, kBaseline};
  c.box = {x, kBaseline - 0.8f * size, x + width, kBaseline + 0.2f * size};
  return c;
}

// A run of `text` from `x` whose glyphs stand `pitch` apart and fill their pitch.
inline TextSpan run_of(const std::u32string& text, float x, float pitch, float size = 10.0f) {
  TextSpan run;
  run.style.font_size = size;
  for (char32_t cp : text) {
    run.chars.push_back(glyph(cp, x, pitch, size));
    x += pitch;
  }
  run.char_count = static_cast<int32_t>(run.chars.size());
  utils::set_span_text(run);
  for (const Char& c : run.chars) run.rect.union_rect(c.box, false);
  return run;
}

// A kept layout-whitespace character without width.
inline TextSpan placeholder_at(char32_t cp, float x, float size = 10.0f) {
  TextSpan run = run_of(std::u32string(1, cp), x, 0.0f, size);
  run.chars.front().keep = true;
  return run;
}

// The separator space put between two lines, marked to take no width.
inline TextSpan seam_space_at(float x, float size = 10.0f) {
  TextSpan run = placeholder_at(U' ', x, size);
  run.chars.front().generated = true;
  run.chars.front().gap_mark = true;
  return run;
}

inline TextLine line_of(std::vector<TextSpan> runs, bool line_break_after = false) {
  TextLine line;
  line.line_end_flag = line_break_after ? 1 : 0;
  for (const TextSpan& run : runs) line.rect.union_rect(run.rect, false);
  line.spans = std::move(runs);
  return line;
}

inline int32_t spacing_twips(const TextSpan& run) {
  return static_cast<int32_t>(font::FontCompensationPolicy::quantize_spacing_twips(run.style.char_spacing));
}

inline std::vector<std::string> texts(const TextLine& line) {
  std::vector<std::string> result;
  for (const TextSpan& run : line.spans) result.push_back(run.text);
  return result;
}

// The fitting core with table faces: one sampling face and one source font for every run.
// Slices and twips distribution are the fitting's own; flow groups and passes are recorded.
class FakeLineFittingCore : public LineFittingCore {
 public:
  FontInfo face;
  FontInfo source;
  int32_t hanging_decision = -1;
  std::vector<DocxParagraphPass> passes;
  std::vector<std::pair<int, std::vector<int>>> flushed_groups;
  mutable std::vector<int> distributed_twips;

  TextSpan make_span_slice(const TextSpan& span, int begin, int end) const override;
  void append_span_slice(const TextSpan& span, int begin, int end, std::vector<TextSpan>& out) const override;
  void append_taken_span_slice(TextSpan&& span, int begin, int end, std::vector<TextSpan>& out) const override;
  bool distribute_docx_non_space_twips(TextLine& line, int twips, DocxRunOrigins* origins) const override;

  const FontInfo& span_face_for_sampling(const TextSpan&) override { return face; }
  const FontInfo& span_source_font(const TextSpan&) override { return source; }

  bool is_docx_flow_metric_eligible_span(const TextSpan& span) const override;
  bool span_has_non_boundary_visible_text(const TextSpan& span) const override;

  void flush_flow_run_group(int line_index, std::vector<int>& span_indices) override {
    flushed_groups.emplace_back(line_index, span_indices);
    span_indices.clear();
  }

  int32_t hanging_punctuation_decision() const override { return hanging_decision; }
  font::FontAdjuster& font_adjuster() override { return adjuster; }
  DocxParagraphWordWidths& word_widths() override { return widths; }
  DocxPlanMeasures& plan_measures() override { return plans; }
  void on_docx_paragraph_pass(DocxParagraphPass pass) override { passes.push_back(pass); }

 private:
  font::FontAdjuster adjuster;
  DocxParagraphWordWidths widths;
  DocxPlanMeasures plans;
};

// A paragraph over `lines` in a container from x 0 to `width`, with its own indents.
struct TestParagraph {
  std::vector<TextLine> lines;
  Rect rect{0.0f, 0.0f, 400.0f, 800.0f};
  font::ParagraphContext context;
  float left = 0.0f;
  float right = 0.0f;
  nimbel::common::ConvertType type = nimbel::common::ConvertType::kDocx;
  FakeLineFittingCore core;

  DocxParagraphFit fit() { return DocxParagraphFit{lines, rect, context, &left, &right, type, core}; }
};

}  // namespace morvent::common::testing
