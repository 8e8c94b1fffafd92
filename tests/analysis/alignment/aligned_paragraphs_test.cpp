/*
 * Classifies paragraphs read from a generated PDF, covering the path from text extraction through
 * line building to alignment and indents. The helper turns a page of the open document into one
 * paragraph, so a document must be loaded before it is called. Alignment is then judged against
 * the fixed frame, not against the paragraph's own box.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/alignment/alignment_entry_points.h"
#include "analysis/alignment/vel_align_utils.h"
#include "analysis/lines/span_lines.h"
#include "fixtures/aligned_text_fixtures.h"
#include "model/page.h"
#include "model/result_type.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"

namespace morvent::utils {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::Rect;

constexpr Rect kFrame{fixtures::kAlignedFrameLeft, fixtures::kAlignedFrameTop, fixtures::kAlignedFrameRight,
                      fixtures::kAlignedFrameBottom};

class AlignedParagraphsTest : public base::testing::ReaderTest {
 protected:
  // The page's text as one paragraph: extracted spans built into lines.
  static nimbel::common::TextObject page_paragraph(int index) {
    nimbel::common::Page page;
    nimbel::common::Document document;
    // A page that fails to load leaves the spans empty, and the callers' line count assertions
    // then stop the test.
    if (base::PDFManager::load_page(index) != nullptr) base::PDFManager::get_page_text(page, document);
    nimbel::common::TextObject text;
    text.lines = SpanLines::merge_pdf_spans_to_text_lines(page.spans, false, nullptr, nullptr);
    // The paragraph's rectangle is built up here as the union of its line boxes.
    for (const nimbel::common::TextLine& line : text.lines) text.rect.union_rect(line.rect, false);
    return text;
  }
};

TEST_F(AlignedParagraphsTest, ParagraphsAreClassifiedAsDrawn) {
  ASSERT_EQ(base::PDFManager::load_document(fixtures::aligned_paragraphs_pdf(), ""), base::kReaderSuccess);
  const struct {
    const char* name;
    int page;
    AlignmentType expected;
  } cases[] = {
      {"centred", 0, AlignmentType::kCenter},
      {"right-aligned", 1, AlignmentType::kRight},
      {"justified", 2, AlignmentType::kJustify},
  };
  for (const auto& c : cases) {
    const nimbel::common::TextObject text = page_paragraph(c.page);
    ASSERT_GE(text.lines.size(), 4u) << c.name;
    // The frame matters: measured against its own bounds, the widest line would have no gap on
    // either side.
    EXPECT_EQ(parse_alignment_optimized(kFrame, text, AlignSettings{}, false).alignment, c.expected) << c.name;
  }
  base::PDFManager::close_document();
}

TEST_F(AlignedParagraphsTest, ListItemGetsItsHangingIndent) {
  ASSERT_EQ(base::PDFManager::load_document(fixtures::aligned_paragraphs_pdf(), ""), base::kReaderSuccess);
  const nimbel::common::TextObject item = page_paragraph(3);
  // The paragraph was returned by value, so the checks below go on using it after the document is
  // closed.
  base::PDFManager::close_document();
  ASSERT_EQ(item.lines.size(), 3u);
  const AlignmentType alignment = parse_alignment_optimized(kFrame, item, AlignSettings{}, false).alignment;
  const auto [first, hanging] = VelAlignUtils::compute_indents(item, alignment, AlignSettings{});
  EXPECT_EQ(first, 0);
  // The marker starts the first line, so the expected hanging indent is the distance from the
  // marker to the item's text.
  EXPECT_NEAR(hanging, fixtures::kHangingTextX - fixtures::kHangingMarkerX, 0.01);
}

}  // namespace
}  // namespace morvent::utils
