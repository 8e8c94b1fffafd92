// Line fitting of a dense DOCX text page: 12 paragraphs of 10 lines of 25 words in an installed
// Liberation Sans face (about 3,000 runs), each run 3 % wider than the face sets it, fitted
// paragraph by paragraph in one 600 pt column (per-span fitting and the post-fit passes).
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "docx/line_fitting/docx_paragraph_line_fitting.h"
#include "font/font_adjuster.h"
#include "font/font_data_base.h"
#include "font/word_target_profile.h"
#include "model/span_text.h"

namespace morvent::common::docx_line_fitting {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

constexpr int kParagraphs = 12;
constexpr int kLinesPerParagraph = 10;
constexpr int kWordsPerLine = 25;
constexpr float kFontSize = 10.0f;
constexpr float kLinePitch = 12.0f;
constexpr float kSourceStretch = 1.03f;
const Rect kColumn{36, 36, 636, 1600};
const char* const kWords[] = {"fit", "line", "width", "source", "word", "page", "run", "break"};

// The installed Liberation Sans face, or null.
const nimbel::common::FontInfo* liberation_sans() {
  nimbel::font::FontDataBase::load_font_info();
  for (const auto& face : nimbel::font::FontDataBase::find_family(font::FontAdjuster::canonical_family_key("Liberation Sans"))) {
    if (!face.path.empty() && !face.bold && !face.italic) return &face;
  }
  return nullptr;
}

TextSpan word(const std::string& text, float& left, float top, const nimbel::common::FontInfo& face) {
  TextSpan span;
  span.style.font_size = kFontSize;
  span.style.font_family = face.family;
  span.style.matched_font_name = face.normalized_family;
  span.font_plan.physical_id = font::make_resolved_face_id(face).physical_id();
  for (char ch : text) {
    Char c;
    c.char_code = c.code_point = static_cast<unsigned char>(ch);
    const auto metrics = face.char_metrics.find(c.code_point);
    const float advance = (metrics ? metrics->advance_72 : 40.0f) * kFontSize / 72.0f * kSourceStretch;
    c.box = {left, top, left + advance, top + kFontSize};
    c.origin = {left, top + 0.8f * kFontSize};
    span.chars.push_back(c);
    left += advance;
  }
  span.char_count = static_cast<int32_t>(span.chars.size());
  utils::set_span_text(span);
  for (const Char& c : span.chars) span.rect.union_rect(c.box, false);
  return span;
}

std::vector<std::vector<TextLine>> dense_page(const nimbel::common::FontInfo& face) {
  std::vector<std::vector<TextLine>> paragraphs(kParagraphs);
  float top = kColumn.top;
  for (auto& lines : paragraphs) {
    for (int l = 0; l < kLinesPerParagraph; ++l) {
      TextLine line;
      float left = kColumn.left;
      for (int w = 0; w < kWordsPerLine; ++w) {
        const bool last = w + 1 == kWordsPerLine;
        line.spans.push_back(word(std::string(kWords[(w + l) % 8]) + (last ? "" : " "), left, top, face));
        line.rect.union_rect(line.spans.back().rect, false);
      }
      lines.push_back(std::move(line));
      top += kLinePitch;
    }
    top += kLinePitch;
  }
  return paragraphs;
}

void BM_DocxLineFittingDensePage(benchmark::State& state) {
  const nimbel::common::FontInfo* face = liberation_sans();
  if (face == nullptr) {
    state.SkipWithError("Liberation Sans not installed");
    return;
  }
  const auto page = dense_page(*face);
  LineFittingServices services;
  std::vector<std::vector<TextLine>> paragraphs;
  for (auto _ : state) {
    state.PauseTiming();
    paragraphs = page;
    state.ResumeTiming();
    for (auto& lines : paragraphs) {
      font::ParagraphContext context;
      context.available_width = kColumn.width();
      float left = 0.0f;
      float right = 0.0f;
      fit_paragraph_lines(lines, kColumn, context, &left, &right, services);
    }
    benchmark::DoNotOptimize(paragraphs.data());
  }
  state.SetItemsProcessed(state.iterations());  // pages
}
BENCHMARK(BM_DocxLineFittingDensePage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvent::common::docx_line_fitting
