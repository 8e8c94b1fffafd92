/*
 * Runs the DOCX post-fit paragraph passes over the text blocks of each corpus document and checks
 * totals for the whole document. The test extracts the pages, then fit_paragraph binds the runs to
 * installed faces, finishes the turn of each line, runs the spacing passes and adds what it finds
 * to one PassCounts. CorpusLineFittingCore answers face lookups during the passes and counts runs
 * when the merge pass is announced. Core and counts both outlive the single paragraph, so their
 * run totals cover the same blocks and can be compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "../../api/processing_converter.h"
#include "../../api/scratch_folder.h"
#include "font/docx_measure_span.h"
#include "docx/line_fitting/docx_post_fit_passes.h"
#include "fixtures/corpus_text.h"
#include "fixtures/installed_faces.h"
#include "font/font_adjuster.h"
#include "line_fitting_test_support.h"
#include "morvent/error_code.h"
#include "pdf/pdf_font.h"
#include "pdf/reader_test_support.h"

namespace morvent::common {
namespace {

using nimbel::common::FontInfo;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// The core for real pages: the face a span's plan is bound to, the document's source font
// records, and a count of the runs the word-gap passes leave for the merge.
class CorpusLineFittingCore : public testing::FakeLineFittingCore {
 public:
  explicit CorpusLineFittingCore(const font::FontManager* fonts) : fonts_(fonts) {}

  // A run whose plan was never bound, or whose id is not found, gets the empty none_ record. It is
  // a member because the method returns a reference that must outlive the call.
  const FontInfo& span_face_for_sampling(const TextSpan& span) override {
    const FontInfo* bound = font::FontAdjuster::find_resolved_font_face(span.font_plan.physical_id);
    if (bound == nullptr) return none_;
    load_renderer_metrics_for_span(*bound, span);
    return *bound;
  }

  // The style flags and size go into the query, while the name prefers the source font identity
  // and falls back to the matched name when that is empty.
  const FontInfo& span_source_font(const TextSpan& span) override {
    if (fonts_ == nullptr) return none_;
    FontInfo query;
    query.bold = span.style.bold;
    query.italic = span.style.italic;
    query.font_size = span.style.font_size;
    return fonts_->get_font_info(query,
                                 span.source_font_identity.empty() ? span.style.matched_font_name : span.source_font_identity);
  }

  // Adds to the total at the merge notification only, so runs created by earlier splitting are
  // included. The total is never reset between paragraphs.
  void on_docx_paragraph_pass(DocxParagraphPass pass) override {
    if (pass != DocxParagraphPass::kRunMerge || lines == nullptr) return;
    for (const TextLine& line : *lines) runs_before_merge += static_cast<int>(line.spans.size());
  }

  // Borrowed from the paragraph being fitted; fit_paragraph must set it before the passes run,
  // since null turns the counting off.
  const std::vector<TextLine>* lines = nullptr;
  int runs_before_merge = 0;

 private:
  const font::FontManager* fonts_;
  FontInfo none_;
};

std::string line_text(const TextLine& line) {
  std::string text;
  for (const TextSpan& run : line.spans) text += run.text;
  return text;
}

struct PassCounts {
  int paragraphs = 0;
  int runs = 0;
  int bound = 0;
  int runs_after = 0;
  int measured = 0;        // bound runs whose plan the finalisation verified
  int plan_mismatches = 0; // verified plans the writer's check would refuse
  int changed_text = 0;
  int unwritable = 0;      // a scale outside 1..600 or a spacing that is not finite
};

void fit_paragraph(TextObject& text, CorpusLineFittingCore& core, PassCounts& counts) {
  for (TextLine& line : text.lines) {
    for (TextSpan& run : line.spans) {
      ++counts.runs;
      // Runs without text are counted but stay unbound.
      const FontInfo* face = run.text.empty() ? nullptr : fixtures::installed_face(run);
      if (face != nullptr && font::FontAdjuster::bind_resolved_font_plan_identity(run, *face)) ++counts.bound;
    }
  }
  // Text is kept per line, not per run, so splitting or merging runs inside a line does not count
  // as a change. The later comparison by index relies on the passes keeping the number of lines.
  std::vector<std::string> before;
  for (const TextLine& line : text.lines) before.push_back(line_text(line));
  font::ParagraphContext context;
  context.alignment = text.horizontal_alignment;
  context.available_width = text.rect.right - text.rect.left;
  core.lines = &text.lines;
  DocxParagraphFit fit{text.lines, text.rect, context, &text.left_indent, &text.right_indent,
                       nimbel::common::ConvertType::kDocx, core};
  // All lines finish their turn before the spacing passes, which take the paragraph as a whole.
  for (std::size_t i = 0; i < text.lines.size(); ++i) finish_line_fitting_turn(fit, i, std::nullopt);
  run_post_fit_spacing_passes(fit);
  ++counts.paragraphs;
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    if (line_text(text.lines[i]) != before[i]) ++counts.changed_text;
    for (const TextSpan& run : text.lines[i].spans) {
      ++counts.runs_after;
      const int32_t scale = run.style.horizontal_scale;
      // Scales 1 and 600 pass, 0 and 601 are counted, and so is a NaN or infinite spacing.
      if (scale < 1 || scale > 600 || !std::isfinite(run.style.char_spacing)) ++counts.unwritable;
      if (!run.font_plan.finalised) continue;
      ++counts.measured;
      if (!font::FontAdjuster::resolved_font_plan_matches_span(run)) ++counts.plan_mismatches;
    }
  }
}

class CorpusPostFitPassesTest : public base::testing::ReaderTest, public ::testing::WithParamInterface<std::string> {};

// The paragraph passes over every text block of a real document, its runs bound to the installed
// faces their families name: text is kept, every run stays writable, every measured plan passes
// the writer's check, and the run counts after splitting and after merging are printed.
TEST_P(CorpusPostFitPassesTest, ParagraphPassesKeepTextAndWritableRuns) {
  MORVENT_SKIP_WITHOUT_CORPUS_FILE(fixtures::corpus_dir() / GetParam());
  const morvent::testing::ScratchFolder output;
  morvent::testing::ProcessingConverter converter((fixtures::corpus_dir() / GetParam()).string(), output.path(),
                                                  nimbel::common::ConvertType::kDocx, {});
  // Only extraction runs here, not process_pages, so the passes under test are the ones
  // fit_paragraph calls.
  ASSERT_EQ(converter.extract(), base::kSuccess);
  CorpusLineFittingCore core(converter.fonts());
  PassCounts counts;
  for (nimbel::common::Page& page : converter.pages()) {
    for (nimbel::common::PageObject& object : page.objects) {
      if (TextObject* text = object.get_text()) fit_paragraph(*text, core, counts);
    }
  }
  std::printf("post-fit passes %-30s paragraphs %5d  runs %6d (bound %6d)  split %6d  merged %6d  measured %6d\n",
              GetParam().c_str(), counts.paragraphs, counts.runs, counts.bound, core.runs_before_merge,
              counts.runs_after, counts.measured);
  EXPECT_EQ(counts.changed_text, 0);
  EXPECT_EQ(counts.unwritable, 0);
  EXPECT_EQ(counts.plan_mismatches, 0);
  // Merging may join runs but must not add any, so the count after it is at most the count before
  // it.
  EXPECT_LE(counts.runs_after, core.runs_before_merge);
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusPostFitPassesTest, ::testing::ValuesIn(fixtures::corpus_files()),
                         [](const auto& info) { return fixtures::corpus_case_name(info.param); });

}  // namespace
}  // namespace morvent::common
