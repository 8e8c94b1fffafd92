/*
 * Drives the converter's page stages on small made-up documents: backdrop detection, the merging
 * of contents pages, recovery from a failed page, and cancelling. A converter subclass that saves
 * nothing opens the protected stages and records what its format hooks receive, which the tests
 * then compare with the state of the pages. The backdrop test writes a real PDF and has to extract
 * it before processing; the others put pages into the document by hand and skip extraction.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "pipeline/converter.h"
#include "fixtures/raw_pdf.h"
#include "model/vel_logger.h"
#include "morvent/error_code.h"
#include "pdf/reader_test_support.h"
#include "api/scratch_folder.h"
#include "../analysis/text_builders.h"

namespace converter_page_analysis_cases {
namespace {

using morvent::testing::process_scratch_folder;
using morvent::base::InternalConvertOptions;
using morvent::fixtures::RawPdf;
using morvent::fixtures::ref;
using nimbel::common::ConvertType;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;

// What the backdrop hook saw on one page: the position it was given, and the paths left on the
// page with a paint end at or below it.
struct BuriedDrop {
  int page_index = -1;
  std::uint32_t end = 0;
  std::size_t buried_left = 0;
  std::size_t paths_left = 0;
};

// A converter without a writer that opens document processing to the test and records hooks.
class AnalysisConverter : public morvent::common::Converter {
 public:
  AnalysisConverter(const std::string& input, ConvertType type, const InternalConvertOptions& options = {})
      : Converter(input, "", process_scratch_folder().path(), type, options) {}

  int save_document() override { return morvent::base::kSuccess; }
  // As the DOCX converter: paths keep their source paint order.
  bool needs_pdf_source_object_index() const override { return convert_type == ConvertType::kDocx; }
  // Counts the paths at the moment of the call, so the record shows what was already removed
  // before the hook ran. A path without a source paint order adds to paths_left but cannot be
  // judged as buried.
  void drop_buried_source_paths_for_format(int page_index, std::uint32_t end) override {
    BuriedDrop drop{page_index, end, 0, 0};
    for (const auto* paths : {&document.pages[page_index].paths.non_line_paths,
                              &document.pages[page_index].paths.line_segments}) {
      for (const auto& path : *paths) {
        ++drop.paths_left;
        if (path.has_source_paint_order && path.source_paint_order_last <= end) ++drop.buried_left;
      }
    }
    drops.push_back(drop);
  }
  void remove_merged_pages_for_format(const std::vector<std::size_t>& removed) override {
    merged_away = removed;
  }
  int try_handle_page_paths_for_format(Page& page, int, const std::vector<nimbel::common::Object>&) override {
    // The exception leaves from inside the analysis of the chosen page, which lets a test check
    // that the caller contains it.
    if (page.number == throwing_page) throw std::runtime_error("analysis failed");
    return 1;  // handled: nothing to render
  }

  int extract() { return parse_document_original_data(); }
  std::vector<Page>& pages() { return document.pages; }
  const std::optional<nimbel::common::Color>& backdrop() const { return document_backdrop; }
  void merge_contents() { merge_catalogue_pages(); }
  std::map<int32_t, std::vector<nimbel::common::Point>>& page_points() { return document.page_points; }

  std::vector<BuriedDrop> drops;
  std::vector<std::size_t> merged_away;
  // Page numbers in these tests start at 1, so -1 matches no page and nothing throws by default.
  int throwing_page = -1;
};

// Pages that paint a small box, then a full-page fill of the page's colour, then a line of text.
bool write_backdrop_pdf(const std::string& path, const std::vector<std::string>& colours) {
  RawPdf pdf;
  pdf.add("<< /Type /Catalog /Pages 2 0 R >>");
  // Holds the place of object 2, the page tree, which the catalogue and every page refer to by
  // number. Its text needs the list of page references, so it is filled in at the end.
  pdf.add("");
  const int font = pdf.add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  std::string kids;
  for (const std::string& colour : colours) {
    // Paint order matters here: the blue box comes first and is covered by the full-page fill, and
    // the black text comes last so that it stays visible on the paper colour.
    const int content = pdf.add_stream("0 0 1 rg 100 100 50 50 re f\n" + colour +
                                       " rg 0 0 612 792 re f\n0 0 0 rg BT /F1 12 Tf 72 700 Td (Backdrop text) Tj ET");
    const int page = pdf.add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 " +
                             ref(font) + " >> >> /Contents " + ref(content) + " >>");
    kids += ref(page) + " ";
  }
  // Object numbers start at 1 but the vector at 0, so objects[1] is object 2.
  pdf.objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(colours.size()) + " >>";
  return pdf.save(path);
}

class ConverterPageAnalysisTest : public morvent::base::testing::ReaderTest {};

// A backdrop needs the same colour on the pages and a colour that is clearly not white. In the
// second case red differs, 0.85 x 255 = 217 against 0.8 x 255 = 204; in the third 0.996 x 255 =
// 254 still passes for white. Without a backdrop the drop hook must not be called at all.
TEST_F(ConverterPageAnalysisTest, OneNonWhitePaperColourBecomesTheDocumentBackdrop) {
  struct Case {
    const char* name;
    std::vector<std::string> colours;
    bool backdrop;
  };
  const Case cases[] = {
      {"light grey on both pages", {"0.85 0.85 0.85", "0.85 0.85 0.85"}, true},
      {"different greys", {"0.85 0.85 0.85", "0.8 0.85 0.85"}, false},
      {"near white", {"1 0.996 0.996", "1 0.996 0.996"}, false},
  };
  for (const Case& c : cases) {
    const std::string path = process_scratch_folder().file("backdrop.pdf");
    ASSERT_TRUE(write_backdrop_pdf(path, c.colours)) << c.name;
    AnalysisConverter converter(path, ConvertType::kDocx);
    ASSERT_EQ(converter.extract(), morvent::base::kSuccess) << c.name;
    ASSERT_EQ(converter.process_pages(), morvent::base::kSuccess) << c.name;
    EXPECT_EQ(converter.backdrop().has_value(), c.backdrop) << c.name;
    if (c.backdrop) {
      EXPECT_NEAR(converter.backdrop()->r, 217, 1) << c.name;  // 0.85 x 255
      // One call for each of the two pages.
      ASSERT_EQ(converter.drops.size(), 2u) << c.name;
      for (const BuriedDrop& drop : converter.drops) {
        EXPECT_EQ(drop.buried_left, 0u) << c.name;
        EXPECT_EQ(drop.paths_left, 0u) << c.name;  // the box and the fill lay under the paper
      }
    } else {
      EXPECT_TRUE(converter.drops.empty()) << c.name;
    }
    std::remove(path.c_str());
  }
}

PageObject contents(int entries) {
  PageObject object(ObjectType::kCatalogue, {50, 50, 500, 700}, 1.0f, 0);
  object.get_catalogue()->catalogue_flag_b = true;
  object.get_catalogue()->entries.resize(static_cast<std::size_t>(entries));
  return object;
}

// Each page holds one contents object with two entries; merge_value 1 lets its section take part
// in the merge, 0 keeps it out.
Page contents_page(int number, bool mergeable) {
  Page page;
  page.number = number;
  auto& section = page.sections.emplace_back();
  section.merge_value = mergeable ? 1 : 0;
  section.columns.emplace_back().objects.push_back(contents(2));
  return page;
}

// Of six pages only 3, 4 and 5 can merge. Pages 4 and 5, at indexes 3 and 4, go into page 3, which
// leaves four pages and 2 + 2 + 2 = 6 entries there.
void merge_contents_over_pages_three_to_five() {
  AnalysisConverter converter("in.pdf", ConvertType::kDocx);
  for (int number = 1; number <= 6; ++number) {
    converter.pages().push_back(contents_page(number, number >= 3 && number <= 5));
  }
  converter.merge_contents();
  // Logged after the merge's own record, so the two come out in this order.
  morvent::log_format(morvent::kLogInfo, "pages={} removed={},{} entries={}", converter.pages().size(),
                      converter.merged_away.at(0), converter.merged_away.at(1),
                      converter.pages()[2].sections[0].columns[0].objects[0].get_catalogue()->entries.size());
}

// The body runs in a child process, and the pattern is matched against what that process writes to
// stderr. The ordinal in the first record is the page number counted from 1, while the removed
// values in the second are indexes counted from 0.
TEST_F(ConverterPageAnalysisTest, ContentsOverPagesThreeToFiveMergeIntoPageThree) {
  EXPECT_EXIT(morvent::base::testing::run_logged_then_exit(merge_contents_over_pages_three_to_five),
              ::testing::ExitedWithCode(0),
              "Catalogue merge removed 2 page\\(s\\); first ordinal=3\n.*pages=4 removed=3,4 entries=6\n");
}

// A paragraph 150 pt wide and 12 pt high with one line, whose single span has five characters.
// Object, text, line and span share one rectangle, so the geometry is consistent at every level.
PageObject one_paragraph(float top) {
  PageObject object(ObjectType::kParagraph, {50, top, 200, top + 12}, 1.0f, 0);
  object.get_text()->lines.push_back(morvent::testing::line(
      {morvent::testing::span({50, top, 200, top + 12}, 12.0f, 5)}, {50, top, 200, top + 12}));
  object.get_text()->rect = object.rect;
  return object;
}

// Page 1 throws and page 2 does not, yet both must end with one section whose first column holds
// the two paragraphs. The character count shows that the text itself came through, and the empty
// page.objects that the objects were moved, not duplicated.
TEST_F(ConverterPageAnalysisTest, APageWhoseAnalysisThrowsKeepsItsTextAndTheConversionGoesOn) {
  InternalConvertOptions options{};
  options.extract_images = true;
  AnalysisConverter converter("in.pdf", ConvertType::kText, options);
  for (int number = 1; number <= 2; ++number) {
    Page& page = converter.pages().emplace_back();
    page.number = number;
    page.page_width = 612;
    page.page_height = 792;
    page.objects.push_back(one_paragraph(100));
    page.objects.push_back(one_paragraph(130));
  }
  converter.throwing_page = 1;
  ASSERT_EQ(converter.process_pages(), morvent::base::kSuccess);
  for (const Page& page : converter.pages()) {
    ASSERT_EQ(page.sections.size(), 1u) << page.number;
    const auto& objects = page.sections[0].columns[0].objects;
    ASSERT_EQ(objects.size(), 2u) << page.number;
    EXPECT_EQ(objects[0].get_text()->lines.at(0).spans.at(0).chars.size(), 5u) << page.number;
    EXPECT_TRUE(page.objects.empty()) << page.number;
  }
}

bool always_cancel() { return true; }

// The points are keyed by page index from 0, so key 0 belongs to page number 1, and key 5 must be
// ignored without an error. The cancel callback says yes at the first question, and the points are
// still expected on the page: they are handed out before the analysis loop gives up.
TEST_F(ConverterPageAnalysisTest, BookmarksGoToTheirPagesAndACancelStopsBeforeTheFirstPage) {
  AnalysisConverter converter("in.pdf", ConvertType::kText);
  for (int number = 1; number <= 2; ++number) {
    Page& page = converter.pages().emplace_back();
    page.number = number;
    page.objects.push_back(one_paragraph(100));
  }
  converter.page_points()[0] = {{10, 20}, {30, 40}};
  converter.page_points()[5] = {{50, 60}};  // no such page
  converter.set_cancel(always_cancel);
  EXPECT_EQ(converter.process_pages(), morvent::base::kCancelled);
  ASSERT_EQ(converter.pages()[0].bookmark_points.size(), 2u);
  EXPECT_EQ(converter.pages()[0].bookmark_points[1].x, 30.0f);
  EXPECT_TRUE(converter.pages()[1].bookmark_points.empty());
  EXPECT_TRUE(converter.pages()[0].sections.empty());  // left unanalysed
  EXPECT_EQ(converter.pages()[0].objects.size(), 1u);
}

}  // namespace
}  // namespace converter_page_analysis_cases
