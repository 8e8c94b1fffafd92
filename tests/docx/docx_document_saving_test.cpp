/*
 * Writes real DOCX files into a scratch folder through DocxDocumentSaving, as one file or as one
 * per page, and checks the file names, the XML and the return values. text_pages supplies the
 * pages, and a successful save empties that vector. The retry test combines unmet_contract with
 * square_at, so that the first attempt at page 2 must fail and the drawings in the file show which
 * set was written. The last test calls page_series directly, without saving anything.
 */
#include "docx/docx_document_saving.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "docx_test_support.h"
#include "fixtures/ooxml_validate.h"
#include "maker/docx_maker_test_support.h"

namespace morvent::conversion::docx::testing::docx_document_saving {
namespace {

using nimbel::common::Page;
using razizov::testing::ScratchDir;

// Pages are numbered from 1 and each holds its own text, "page 1", "page 2" and so on; a count of
// 0 gives no pages.
std::vector<Page> text_pages(int count) {
  std::vector<Page> pages;
  for (int n = 1; n <= count; ++n) {
    pages.push_back(page_of(n));
    pages.back().objects.push_back(text_object("page " + std::to_string(n)));
  }
  return pages;
}

std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

std::vector<std::string> folder_names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator gives entries in no particular order, so the names are sorted to be
  // comparable.
  std::sort(names.begin(), names.end());
  return names;
}

// A contract that the body of page `number` cannot meet: it expects a drawing group.
WordBodyEmissionContract unmet_contract(int number) {
  // The cast comes before the shift, as shifting a 32-bit int by 32 is undefined. Page 2 gets the
  // token (2 << 32) | 1 = 8589934593.
  return contract_expecting_drawing_groups(number, {(static_cast<std::uint64_t>(number) << 32) | 1});
}

TEST(DocxDocumentSavingTest, PerPageFilesTakeTheStemAndThenTheCounter) {
  const ScratchDir dir;
  std::vector<Page> pages = text_pages(3);
  DocxOutputInputs inputs;
  EXPECT_TRUE(DocxDocumentSaving::save_page_by_page(pages, inputs, {}, dir.path.string(), "report"));
  EXPECT_TRUE(pages.empty());
  // In sorted order, not in page order: "(" comes before "." in ASCII. Page 1 is report.docx, page
  // 2 is report(1).docx and page 3 is report(2).docx.
  const std::vector<std::string> expected = {"report(1).docx", "report(2).docx", "report.docx"};
  EXPECT_EQ(folder_names(dir.path), expected);
  for (const std::string& name : expected) EXPECT_OOXML_VALID(dir.file(name));
}

TEST(DocxDocumentSavingTest, AMissingOutputFolderWritesNothing) {
  const ScratchDir dir;
  const std::string folder = dir.file("missing");
  std::vector<Page> pages = text_pages(2);
  DocxOutputInputs inputs;
  EXPECT_FALSE(DocxDocumentSaving::save_page_by_page(pages, inputs, {}, folder, "report"));
  // An empty output path has to fail as well, here for the whole document.
  EXPECT_FALSE(DocxDocumentSaving::save_all_pages(pages, inputs, {}, ""));
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path));
}

// A filled square of 10 points whose left edge is `left` points from the page's.
razizov::model::DrawingPathGroupProperties square_at(std::int64_t left) {
  // 127000 EMU are 10 points at 12700 to the point.
  constexpr std::int64_t kSide = 127000;
  razizov::model::DrawingPathShapeProperties shape;
  shape.frame = {left * 12700, 12700, left * 12700 + kSide, 12700 + kSide};
  shape.filled = true;
  shape.fillColor = "#0000FF";
  razizov::model::DrawingPathGeometry geometry;
  geometry.width = kSide;
  geometry.height = kSide;
  geometry.commands = {{0, {{0, 0}}}, {1, {{kSide, 0}}}, {1, {{kSide, kSide}}}, {3, {}}};
  shape.paths.push_back(geometry);
  razizov::model::DrawingPathGroupProperties group;
  // The group is exactly as large as its shape, so the anchor's offset is the shape's own left
  // edge.
  group.frame = shape.frame;
  group.shapes.push_back(shape);
  return group;
}

TEST(DocxDocumentSavingTest, AContractFailureIsRetriedWithTheBaselineDrawings) {
  struct Case {
    const char* name;
    bool per_page;
    // Page 2 is in the only file of a whole document, but in the second file, report(1).docx, when
    // each page is saved alone.
    const char* page_2_file;
  };
  for (const Case c : {Case{"whole document", false, "report.docx"}, Case{"per page", true, "report(1).docx"}}) {
    SCOPED_TRACE(c.name);
    const ScratchDir dir;
    std::vector<Page> pages = text_pages(3);
    DocxOutputInputs inputs;
    // One entry per page, matched by index: entry 1 belongs to page 2, and the other two keep
    // their defaults and have no contract to fail.
    inputs.pages.resize(3);
    inputs.pages[1].replaced_page_contract = unmet_contract(2);
    // Page 2's replaced drawings are two squares; before the replacement it had one, at 30 pt.
    inputs.pages[1].drawing_path_groups = {square_at(10), square_at(20)};
    inputs.pages[1].baseline_drawing_path_groups = std::vector{square_at(30)};
    const bool saved = c.per_page ? DocxDocumentSaving::save_page_by_page(
                                        pages, inputs, {}, dir.path.string(), "report")
                                  : DocxDocumentSaving::save_all_pages(pages, inputs, {},
                                                                       dir.file("report.docx"));
    EXPECT_TRUE(saved);
    EXPECT_TRUE(pages.empty());
    // The failed attempt must leave no extra file behind, and the retry must not use up another
    // counter value.
    EXPECT_EQ(folder_names(dir.path).size(), c.per_page ? 3u : 1u);
    const std::string body = morvent::fixtures::zip_entries(dir.file(c.page_2_file))["word/document.xml"];
    // One shape means the baseline was written; the replaced drawings would give two. The offset
    // below is 30 * 12700 = 381000, the baseline square's left edge, where the others would give
    // 127000 and 254000.
    EXPECT_EQ(count_of(body, "<wps:wsp>"), 1u);
    EXPECT_NE(body.find("<wp:posOffset>381000</wp:posOffset>"), std::string::npos);
    EXPECT_OOXML_VALID(dir.file(c.page_2_file));
  }
}

TEST(DocxDocumentSavingTest, EachPageGetsOnlyItsOwnPageNumbersReindexed) {
  common::PageNumSeries series;
  // Members on the pages with index 0, 1 and 3, printed as 1, 2 and 4; index 2 is left out on
  // purpose.
  for (int page : {0, 1, 3}) {
    common::FooterPageNumCandidate member;
    member.page_index = page;
    member.match.page_number = page + 1;
    series.members.push_back(member);
  }
  common::PageNumSeries elsewhere;
  elsewhere.members.resize(1);
  elsewhere.members[0].page_index = 5;

  // The series without a member on this page is dropped altogether and not returned empty.
  const auto on_page_1 = DocxDocumentSaving::page_series({series, elsewhere}, 1);
  ASSERT_EQ(on_page_1.size(), 1u);
  ASSERT_EQ(on_page_1[0].members.size(), 1u);
  // The index becomes 0, the page's place in its own one-page document, while the printed number
  // stays 2.
  EXPECT_EQ(on_page_1[0].members[0].page_index, 0);
  EXPECT_EQ(on_page_1[0].members[0].match.page_number, 2);
  EXPECT_TRUE(DocxDocumentSaving::page_series({series, elsewhere}, 2).empty());
}

}  // namespace
}  // namespace morvent::conversion::docx::testing::docx_document_saving
