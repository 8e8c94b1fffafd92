/*
 * Generates contents pages as PDFs, runs them through the reader, the layout step and the DOCX
 * object pass, and compares the catalogue entries that come out with expected title, page and
 * level. A page goes from a plan to a PDF, then to a Page, and is flattened to FoundEntry rows for
 * the comparison. Two plain tests check the helpers that recognise a contents title and put page
 * labels in order. The last test runs the full conversion and reads the paragraphs from the DOCX
 * XML.
 */
#include "analysis/paragraphs/contents_page_rows.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "../../api/scratch_folder.h"
#include "../../docx/docx_conversion_support.h"
#include "analysis/layout/pdf_layout.h"
#include "analysis/object_union/object_union.h"
#include "analysis/paragraphs/contents_page_labels.h"
#include "analysis/text/contents_titles.h"
#include "fixtures/contents_page_fixtures.h"
#include "model/page.h"
#include "model/result_type.h"
#include "model/string_utils.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"

namespace morvent::core::contents_page_rows {
namespace {

using base::PDFManager;
using fixtures::ContentsPagePlan;
using fixtures::ContentsRowPlan;
using nimbel::common::ConvertType;
using nimbel::common::Object;
using nimbel::common::Page;
using nimbel::common::PageObject;
using testing::ScratchFolder;

// One contents entry as the page analysis found it.
struct FoundEntry {
  std::string title;
  std::string page;
  int level = 0;
  // Takes in all three fields, so a right title and page at the wrong level still fails.
  bool operator==(const FoundEntry&) const = default;
};

// GoogleTest prints entries through this operator when a comparison fails; without it the message
// would show raw bytes.
std::ostream& operator<<(std::ostream& out, const FoundEntry& e) {
  return out << "{" << e.title << " | " << e.page << " | " << e.level << "}";
}

// The generated page's objects after the layout without a model and the DOCX object pass.
Page analysed_page(const std::string& pdf) {
  Page page;
  // On a read failure the page comes back without objects, so a case that expects entries fails on
  // its comparison.
  if (PDFManager::load_document(pdf, "") != base::kReaderSuccess || PDFManager::load_page(0) == nullptr) return page;
  nimbel::common::Document document;
  page.page_width = PDFManager::get_page_width();
  page.page_height = PDFManager::get_page_height();
  // Size and text are copied into the page while the document is still open; the layout steps
  // below then work on the page alone, after the document is closed.
  PDFManager::get_page_text(page, document);
  PDFManager::close_document();
  std::vector<Object> objects = PDFLayout::compose_paragraph_without_ai(page);
  // The object pass runs on the composed objects and fills page.objects, which entries_of reads.
  ObjectUnion::object_union(objects, ConvertType::kDocx, utils::AnalysisOptions{}, page, nullptr, nullptr, "", {});
  return page;
}

// Entries of several catalogue objects are joined in page order, so a comparison doesn't show how
// many objects held them. Objects of other kinds give a null catalogue and add nothing.
std::vector<FoundEntry> entries_of(const Page& page) {
  std::vector<FoundEntry> found;
  for (const PageObject& object : page.objects) {
    if (const auto* catalogue = object.get_catalogue()) {
      for (const auto& entry : catalogue->entries) {
        found.push_back({utils::StringUtils::wide_to_utf8(entry.title),
                         utils::StringUtils::wide_to_utf8(entry.page_text), entry.level});
      }
    }
  }
  return found;
}

class ContentsPageRowsTest : public base::testing::ReaderTest {};

TEST_F(ContentsPageRowsTest, ContentsPagesGiveOneEntryPerRow) {
  struct Case {
    const char* name;
    ContentsPagePlan plan;
    std::vector<FoundEntry> expected;
  };
  // The fourth value is the row's indent: "2.1" is set 18 in and is expected at level 2, while the
  // rows without an indent are expected at level 1.
  const std::vector<ContentsRowPlan> chapters = {
      {"1", "Introduction", "1"}, {"2", "Getting started", "5"}, {"2.1", "Installing", "6", 18}, {"3", "Pages", "12"}};
  const std::vector<FoundEntry> chapter_entries = {
      {"1 Introduction", "1", 1}, {"2 Getting started", "5", 1}, {"2.1 Installing", "6", 2}, {"3 Pages", "12", 1}};
  // The same chapter rows appear under "Contents" and under "Price list" and give entries only
  // under the first, so for leaderless rows the heading decides. The first plan has no title at
  // all and relies on its dotted sections. Roman labels may come before "1" without counting as a
  // fall in page numbers. In the last plan the pages run 1, 5, 3, 4: the step from 5 to 3 ends the
  // contents, and "Table 2" stays out too although 4 follows 3.
  const Case cases[] = {
      {"dotted sections, numbers in their own column, chapters without leaders",
       {"",
        {{"1", "Basics", "4"},
         {"1.1", "About the tools", "4", 18, true},
         {"1.2", "Features", "5", 18, true},
         {"2", "Usage", "7"},
         {"2.1", "A first document", "7", 18, true},
         {"2.1.1", "Options", "9", 36, true}}},
       {{"1 Basics", "4", 1},
        {"1.1 About the tools", "4", 2},
        {"1.2 Features", "5", 2},
        {"2 Usage", "7", 1},
        {"2.1 A first document", "7", 2},
        {"2.1.1 Options", "9", 3}}},
      {"leaderless under a contents title", {"Contents", chapters}, chapter_entries},
      {"leaderless with roman page numbers",
       {"TABLE OF CONTENTS",
        {{"", "Preface", "v"}, {"", "Acknowledgements", "vii"}, {"1", "Introduction", "1"}, {"2", "Methods", "9"}}},
       {{"Preface", "v", 1}, {"Acknowledgements", "vii", 1}, {"1 Introduction", "1", 1}, {"2 Methods", "9", 1}}},
      {"the same rows under another heading stay text", {"Price list", chapters}, {}},
      {"page numbers that fall end the contents",
       {"Contents", {{"1", "Introduction", "1"}, {"2", "Methods", "5"}, {"", "Table 1", "3"}, {"", "Table 2", "4"}}},
       {{"1 Introduction", "1", 1}, {"2 Methods", "5", 1}}},
  };
  const ScratchFolder scratch;
  for (const Case& c : cases) {
    // Each case writes to the same path, so it must be written and read before the next one
    // replaces it.
    const std::string pdf = scratch.file("contents.pdf");
    ASSERT_TRUE(fixtures::write_contents_page_pdf(pdf, c.plan)) << c.name;
    EXPECT_EQ(entries_of(analysed_page(pdf)), c.expected) << c.name;
  }
}

TEST(ContentsTitleTest, TitlesAreKnownWithoutCaseBlanksOrColon) {
  struct Case {
    const wchar_t* text;
    bool title;
  };
  // The whole text has to be a title: words after it or a number before it rule it out. A blank
  // inside the title, as in the Chinese entry, is ignored, and so are case and a final colon.
  const Case cases[] = {
      {L"Contents", true},
      {L"TABLE OF CONTENTS", true},
      {L"Table of contents:", true},
      {L"Inhaltsverzeichnis", true},
      {L"СОДЕРЖАНИЕ", true},
      {L"目 次", true},
      {L"차례", true},
      {L"Table des matières", true},
      {L"ÍNDICE", true},
      {L"Contents of the box", false},
      {L"Content", false},
      {L"1 Contents", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_contents_title(c.text), c.title) << utils::StringUtils::wide_to_utf8(c.text);
}

// Roman labels give their value and decimal ones 10000 plus theirs, so "xlix" (40 + 9) sorts as 49
// and "1" as 10001. Numerals that aren't well formed, such as "iiii", have no order, and neither
// has "Mix", which would be 1009 if mixed case were accepted.
TEST(ContentsTitleTest, PageLabelsOrderFrontMatterBeforeTheBody) {
  struct Case {
    const wchar_t* label;
    std::optional<long> order;
  };
  // Decimal pages come after every roman one.
  const Case cases[] = {{L"iv", 4},
                        {L"XII", 12},
                        {L"xlix", 49},
                        {L"1", 10001},
                        {L"12", 10012},
                        {L"iiii", std::nullopt},
                        {L"IVX", std::nullopt},
                        {L"Mix", std::nullopt},
                        {L"A", std::nullopt}};
  for (const Case& c : cases) {
    EXPECT_EQ(contents_page_label_order(c.label), c.order) << utils::StringUtils::wide_to_utf8(c.label);
  }
}

// End to end: a contents page without leaders becomes one contents paragraph per entry, each a
// TOC style with its title and page number, none in a text box.
TEST_F(ContentsPageRowsTest, LeaderlessContentsConvertToContentsParagraphs) {
  const ScratchFolder scratch;
  const std::string pdf = scratch.file("leaderless.pdf");
  ASSERT_TRUE(fixtures::write_contents_page_pdf(pdf, {"Contents",
                                                      {{"1", "Introduction", "1"},
                                                       {"2", "Getting started", "5"},
                                                       {"2.1", "Installing", "6", 18},
                                                       {"3", "Pages", "12"}}}));
  const auto parts = morvent::testing::convert_to_docx(pdf, scratch.file("leaderless.docx"));
  pugi::xml_document xml;
  morvent::testing::parse_part(parts, "word/document.xml", xml);
  std::vector<std::string> entries;
  // Matching on the start of the style name takes in the contents styles of every level.
  for (const auto& p : xml.select_nodes("//w:p[starts-with(w:pPr/w:pStyle/@w:val, 'TOC')]")) {
    std::string text;
    // Only w:t text is joined, so whatever separates number, title and page in the paragraph
    // doesn't show: "1", "Introduction" and "1" read as "1Introduction1".
    for (const auto& t : p.node().select_nodes(".//w:t")) text += t.node().child_value();
    entries.push_back(text);
    EXPECT_FALSE(p.node().select_node("ancestor::w:txbxContent")) << text;
  }
  const std::vector<std::string> expected = {"1Introduction1", "2Getting started5", "2.1Installing6", "3Pages12"};
  EXPECT_EQ(entries, expected);
}

}  // namespace
}  // namespace morvent::core::contents_page_rows
