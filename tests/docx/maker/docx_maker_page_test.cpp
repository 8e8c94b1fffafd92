/*
 * Builds small documents page by page, saves them through a DocxMaker and checks how pages turn
 * into Word sections, page breaks, columns, headers, footers, page numbers and text frames. A test
 * fills a vector of pages, gives the maker its page number series where numbering matters, and
 * only then calls save_pages. The maker's document tree is read back through block_names and
 * section_breaks, and the written file goes through the OOXML validity check. Lengths go in as
 * points and come back as twips, 20 to the point, or as EMU, 12700 to the point, for frames. The
 * tree belongs to the maker, so the pointers a test collects from it hold only while that maker
 * lives.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "../docx_test_support.h"
#include "docx_maker_test_support.h"
#include "fixtures/docx_page_numbers.h"
#include "fixtures/ooxml_validate.h"
#include "fixtures/zip_reader.h"

namespace morvent::conversion::docx::testing {
namespace {

using nimbel::common::Page;
using razizov::model::PageNumberFormat;
using razizov::testing::ScratchDir;
using Names = std::vector<std::string>;

// Saves the pages through one maker; the maker keeps the document tree for inspection.
bool save_pages(DocxMaker& maker, std::vector<Page>& pages, const ScratchDir& dir,
                const std::string& name = "out.docx") {
  // The pages have to be handed over before save, which gets no more than the target path and a
  // string. Anything else the maker needs, such as page number series, must be set by the caller
  // before this helper runs.
  maker.set_pages(pages);
  return maker.save(dir.file(name), "");
}

// The expected block run shows the pattern that later tests rely on: a page that opens a section
// writes two spacers and a break, and a section that ends before another page closes with a spacer
// and a break. The last page gets no closing break, because its setup goes into the document's
// final section.
TEST(DocxMakerPageTest, TwoA4PagesGiveOneSectionEachAndTheSecondStartsANewPage) {
  std::vector<Page> pages;
  pages.push_back(page_of(1));
  pages.back().objects.push_back(text_object("one"));
  pages.push_back(page_of(2));
  pages.back().objects.push_back(text_object("two"));
  pages.back().left_margin = 100;  // 2000 twips
  pages.back().is_horizontal = false;
  const ScratchDir dir;
  DocxMaker maker;
  ASSERT_TRUE(save_pages(maker, pages, dir));

  // Page 2 has other margins, so its opening break starts the new page instead of a page break.
  const Names expected = {"spacer", "spacer", "break", "one", "spacer", "break",
                          "spacer", "spacer", "break", "two"};
  EXPECT_EQ(block_names(maker.document()), expected);
  const auto breaks = section_breaks(maker.document());
  // In order: the opening break of page 1, the closing break of page 1 and the opening break of
  // page 2. Only the last one may move to a new page; a next-page type on the others would add an
  // unwanted page.
  ASSERT_EQ(breaks.size(), 3u);
  const razizov::model::SectionType types[] = {razizov::model::SectionType::kContinuous,
                                               razizov::model::SectionType::kContinuous,
                                               razizov::model::SectionType::kNextPage};
  for (std::size_t i = 0; i < breaks.size(); ++i) {
    EXPECT_EQ(breaks[i]->pageSetup.sectionType, types[i]) << i;
    // A4 in twips: 11906 / 20 is 595.3 pt and 16838 / 20 is 841.9 pt. Both pages have this size,
    // so all three breaks must carry it.
    EXPECT_EQ(breaks[i]->pageSetup.pageWidth, 11906);
    EXPECT_EQ(breaks[i]->pageSetup.pageHeight, 16838);
  }
  // The final section comes from page 2.
  const auto& final_setup = maker.document().finalPageSetup;
  // Stops the test here when no final section was written, since the checks below dereference the
  // optional.
  ASSERT_TRUE(final_setup.has_value());
  EXPECT_EQ(final_setup->marginLeft, 2000);
  EXPECT_EQ(final_setup->marginTop, 1080);
  EXPECT_EQ(final_setup->marginRight, 720);
  EXPECT_EQ(final_setup->marginBottom, 360);
  // Comes from is_horizontal being false on page 2, which shows that the text direction is taken
  // from the page as the margins are.
  EXPECT_EQ(final_setup->textDirection, razizov::model::PageTextDirection::kTbRl);
  EXPECT_OOXML_VALID(dir.file("out.docx"));
}

// Page 2 can reach its new page in two ways: through a page-break paragraph, or through its
// section. The table varies one property of page 2 at a time and checks which way was taken.
TEST(DocxMakerPageTest, OnlyAPageOfTheSameSizeAndMarginsFollowsAPageBreak) {
  struct Case {
    const char* name;
    float next_width, next_height, next_top_margin;
    bool page_break;
    razizov::model::SectionType opening;
  };
  using razizov::model::SectionType;
  // Sizes are compared after rounding up to whole points: a width of 595.9 and the A4 width of
  // about 595.3 both give 596, so a page break is used, while 596.5 gives 597 and counts as
  // another size. Another size still opens with a continuous break; only the case with equal size
  // and another top margin expects a next-page section.
  const Case cases[] = {
      {"landscape", kA4Height, kA4Width, 54, false, SectionType::kContinuous},
      {"same size once ceiled", 595.9f, 841.1f, 54, true, SectionType::kContinuous},
      {"a point wider", 596.5f, kA4Height, 54, false, SectionType::kContinuous},
      {"same size, another top margin", kA4Width, kA4Height, 20, false, SectionType::kNextPage},
  };
  for (const Case& c : cases) {
    std::vector<Page> pages;
    pages.push_back(page_of(1));
    pages.push_back(page_of(2, c.next_width, c.next_height));
    pages.back().top_margin = c.next_top_margin;
    const ScratchDir dir;
    DocxMaker maker;
    ASSERT_TRUE(save_pages(maker, pages, dir)) << c.name;
    const Names names = block_names(maker.document());
    EXPECT_EQ(std::count(names.begin(), names.end(), "page-break"), c.page_break ? 1 : 0)
        << c.name;
    const auto breaks = section_breaks(maker.document());
    // Three breaks are expected even for the page that counts as the same size: 595.9 pt is not
    // the exact A4 width, so the page still gets a section of its own although it follows a page
    // break.
    ASSERT_EQ(breaks.size(), 3u) << c.name;
    // Index 2 is the opening break of page 2, after the opening and closing breaks of page 1.
    EXPECT_EQ(breaks[2]->pageSetup.sectionType, c.opening) << c.name;
    EXPECT_OOXML_VALID(dir.file("out.docx"));
  }
}

// Parts are told apart by address: the views of several sections may point to the same Footer or
// Header object, and the number of distinct pointers is the number of parts in use.
TEST(DocxMakerPageTest, PagesWithTheSameFooterShareOneFooterPart) {
  std::vector<Page> pages;
  for (int n = 1; n <= 5; ++n) {
    pages.push_back(page_of(n));
    pages.back().footer_objects.push_back(text_object("Company confidential", {72, 800, 300, 812}));
    // Neighbouring pages get different headers, because n % 2 alternates between 1 and 0. This
    // forces a section for each page although size, margins and footer are equal; with one header
    // throughout, the pages would share a section and there would be nothing to deduplicate.
    pages.back().header_objects.push_back(text_object("Chapter " + std::to_string(n % 2)));
  }
  const ScratchDir dir;
  DocxMaker maker;
  ASSERT_TRUE(save_pages(maker, pages, dir));

  std::set<const razizov::model::Footer*> footers;
  std::set<const razizov::model::Header*> headers;
  std::set<const razizov::model::SectionBreak*> registered;
  for (const auto& view : maker.document().sectionHeaderFooterViews()) {
    footers.insert(view.footer);
    headers.insert(view.header);
    registered.insert(view.section);
  }
  EXPECT_EQ(footers.size(), 1u);
  EXPECT_EQ(headers.size(), 2u);  // "Chapter 1" on odd pages, "Chapter 0" on even ones
  // Every page's opening break is registered: the first break of each page's block run.
  const auto breaks = section_breaks(maker.document());
  ASSERT_EQ(breaks.size(), 9u);  // an opening break per page, a closing one on pages 1 to 4
  // Opening breaks sit at the even indices 0, 2, 4, 6 and 8, with the closing breaks between them.
  // Together with the size check below, this proves that the five opening breaks are registered
  // and the closing ones are not.
  for (std::size_t i = 0; i < breaks.size(); i += 2) EXPECT_TRUE(registered.contains(breaks[i]));
  EXPECT_EQ(registered.size(), 5u);
  EXPECT_OOXML_VALID(dir.file("out.docx"));
}

// Puts a numbered page at index 3 of four pages and reads the numbering from the break that opens
// it. The cases vary how that page differs from the one before, as well as the number and its
// format.
TEST(DocxMakerPageTest, TheFirstSeriesOnAPageRestartsItsPageNumbers) {
  using common::PageNumValueFormat;
  struct Case {
    const char* name;
    float previous_width;  // of page index 2
    float top_margin;      // of page index 3; page index 2 has 54
    PageNumValueFormat format;
    int value;
    std::optional<PageNumberFormat> written_format;
    std::optional<int> written_start;
  };
  // The two cases that expect no restart use another width for the page before. Without a restart,
  // only that difference gives page index 3 a section of its own, and the checks on the last break
  // depend on it having one.
  const Case cases[] = {
      {"lower roman after another size", kA4Height, 54, PageNumValueFormat::kLowerRoman, 4,
       PageNumberFormat::kLowerRoman, 4},
      // Renderers restart the numbering only at a section that starts its page: no page-break
      // paragraph of the page before belongs to it, so nothing is taken off the start.
      {"same size and margins opens a next-page section", kA4Width, 54, PageNumValueFormat::kLowerRoman, 4,
       PageNumberFormat::kLowerRoman, 4},
      {"a next-page section starts on the page", kA4Width, 20, PageNumValueFormat::kLowerRoman, 4,
       PageNumberFormat::kLowerRoman, 4},
      {"upper roman", kA4Height, 54, PageNumValueFormat::kUpperRoman, 7, PageNumberFormat::kUpperRoman,
       7},
      {"decimal", kA4Height, 54, PageNumValueFormat::kArabic, 2, PageNumberFormat::kDecimal, 2},
      {"value 0 writes no restart", kA4Height, 54, PageNumValueFormat::kArabic, 0, std::nullopt,
       std::nullopt},
      {"unknown format writes no restart", kA4Height, 54, static_cast<PageNumValueFormat>(3), 4,
       std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    std::vector<Page> pages;
    // The loop counts from 1, so n == 3 is page index 2, the page just before the numbered one.
    for (int n = 1; n <= 4; ++n) pages.push_back(page_of(n, n == 3 ? c.previous_width : kA4Width));
    pages[3].top_margin = c.top_margin;
    common::FooterPageNumCandidate first;
    first.page_index = 3;
    // The candidate is marked as lying in the footer, but no footer text is added to the page: the
    // restart comes from the series alone.
    first.in_footer = true;
    first.match.format = c.format;
    first.match.page_number = c.value;
    common::PageNumSeries series;
    series.members = {first};
    common::PageNumSeries later = series;  // a later series on the same page is not considered
    later.members[0].match.page_number = 9;
    const ScratchDir dir;
    DocxMaker maker;
    // Both series name page index 3, with the later one printing 9. Should its value win or
    // overwrite the first, the start check below would find 9 instead of the case's value.
    maker.set_page_number_series({series, later});
    ASSERT_TRUE(save_pages(maker, pages, dir)) << c.name;
    // Page index 3 starts a section of its own (a restart or another size), so it opens with
    // the last break.
    const auto breaks = section_breaks(maker.document());
    // The last page writes no closing break, so the last break in the document is the one that
    // opens page index 3.
    ASSERT_FALSE(breaks.empty()) << c.name;
    const auto& opening = breaks.back()->pageSetup;
    EXPECT_EQ(opening.pageNumberFormat, c.written_format) << c.name;
    EXPECT_EQ(opening.pageNumberStart, c.written_start) << c.name;
    // A restart turns the opening into a next-page section even when the page has another size,
    // where the break would otherwise be continuous. Cases without a restart leave the type
    // unchecked.
    if (c.written_start) {
      EXPECT_EQ(opening.sectionType, razizov::model::SectionType::kNextPage) << c.name;
    }
    // The restart must not leak into earlier sections. The condition i + 1 < size leaves out the
    // last break, which was checked above.
    for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
      EXPECT_FALSE(breaks[i]->pageSetup.pageNumberStart) << c.name;
    }
    EXPECT_OOXML_VALID(dir.file("out.docx"));
  }
}

// A page whose printed number counts on from the last numbered page keeps its section's count;
// any other numbered page restarts the count with its own number: the PAGE field of every
// numbered page shows what the page prints, with as few restarts as that takes.
TEST(DocxMakerPageTest, PageFieldsShowEveryPagesPrintedNumber) {
  using common::PageNumValueFormat;
  constexpr auto kRoman = PageNumValueFormat::kLowerRoman;
  constexpr auto kArabic = PageNumValueFormat::kArabic;
  struct Printed {
    PageNumValueFormat format;
    int value;  // 0: the page prints no number
    const char* text;
  };
  // The restart count is kept apart from the texts, because restarting on each numbered page would
  // show the right numbers too. In "body from 5" the value runs on from iv to 5, but the change
  // from roman to arabic still needs a restart. In the title page case the blank page between 2
  // and 4 is counted silently, so one restart is enough; the jump from 29 to 341 needs a second.
  const struct {
    const char* name;
    std::vector<Printed> pages;
    std::size_t restarts;
  } cases[] = {
      {"front matter i to iv, body from 1",
       {{kRoman, 1, "i"}, {kRoman, 2, "ii"}, {kRoman, 3, "iii"}, {kRoman, 4, "iv"}, {kArabic, 1, "1"},
        {kArabic, 2, "2"}},
       2},
      {"body from 5", {{kRoman, 3, "iii"}, {kRoman, 4, "iv"}, {kArabic, 5, "5"}, {kArabic, 6, "6"}}, 2},
      {"unnumbered title page and blank page", {{kArabic, 0, ""}, {kArabic, 2, "2"}, {kArabic, 0, ""},
                                                {kArabic, 4, "4"}}, 1},
      {"a jump in the printed numbers", {{kArabic, 28, "28"}, {kArabic, 29, "29"}, {kArabic, 341, "341"},
                                         {kArabic, 342, "342"}}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Page> pages;
    common::PageNumSeries series;
    for (std::size_t p = 0; p < c.pages.size(); ++p) {
      pages.push_back(page_of(static_cast<int>(p) + 1));
      pages.back().objects.push_back(text_object("Body of page " + std::to_string(p + 1)));
      // An unnumbered page gets neither a footer nor a series member, yet it stays in the document
      // and takes up one count. That is why the page after the blank one can print 4 without a
      // restart.
      if (c.pages[p].value == 0) continue;
      pages.back().footer_objects.push_back(text_object(c.pages[p].text, {280, 800, 320, 812}));
      common::FooterPageNumCandidate& member = series.members.emplace_back();
      // Members hold the zero-based page index, while the page itself was built with p + 1.
      member.page_index = static_cast<int>(p);
      member.in_footer = true;
      member.match.kind = 1;
      member.match.format = c.pages[p].format;
      member.match.page_number = c.pages[p].value;
    }
    const ScratchDir dir;
    DocxMaker maker;
    maker.set_page_number_series({series});
    ASSERT_TRUE(save_pages(maker, pages, dir));
    EXPECT_OOXML_VALID(dir.file("out.docx"));
    // Reads the saved file rather than the maker's tree, so the test covers the numbers that
    // result from the written sections and fields.
    const auto package = morvent::fixtures::zip_entries(dir.file("out.docx"));
    const std::vector<morvent::fixtures::WordPageNumber> numbers = morvent::fixtures::word_page_numbers(package);
    // One entry per page is needed here, as the loop below uses the same index for the result and
    // the expected page.
    ASSERT_EQ(numbers.size(), c.pages.size());
    for (std::size_t p = 0; p < numbers.size(); ++p) {
      if (c.pages[p].value == 0) continue;
      // The text alone could also match if the number had been written as plain text, so the field
      // is checked separately.
      EXPECT_TRUE(numbers[p].shows_field) << "page " << p + 1;
      EXPECT_EQ(numbers[p].text, c.pages[p].text) << "page " << p + 1;
    }
    pugi::xml_document document;
    document.load_string(package.at("word/document.xml").c_str());
    // Counts only the numbering elements that carry a start value. An element that sets just the
    // format does not restart the count and is left out.
    EXPECT_EQ(document.select_nodes("//w:pgNumType[@w:start]").size(), c.restarts);
  }
}

// A document whose first page shows 84 starts its numbering there, in a section that says it
// starts the page (renderers ignore the start of a continuous first section).
TEST(DocxMakerPageTest, AFirstPageNumberRestartsTheFirstSection) {
  std::vector<Page> pages;
  pages.push_back(page_of(1));
  pages.push_back(page_of(2));
  // Neither page_index nor the number format is set. The expectations below take the defaults as
  // the first page and as arabic numbers, which become decimal.
  common::FooterPageNumCandidate first;
  first.in_footer = true;
  first.match.page_number = 84;
  common::PageNumSeries series;
  series.members = {first};
  const ScratchDir dir;
  DocxMaker maker;
  maker.set_page_number_series({series});
  ASSERT_TRUE(save_pages(maker, pages, dir));
  const auto breaks = section_breaks(maker.document());
  ASSERT_FALSE(breaks.empty());
  // Without numbering, the first break of a document is continuous, as the test with two A4 pages
  // expects. The start value is what changes it to a next-page section here.
  EXPECT_EQ(breaks.front()->pageSetup.sectionType, razizov::model::SectionType::kNextPage);
  EXPECT_EQ(breaks.front()->pageSetup.pageNumberFormat, PageNumberFormat::kDecimal);
  EXPECT_EQ(breaks.front()->pageSetup.pageNumberStart, 84);
  EXPECT_OOXML_VALID(dir.file("out.docx"));
}

// Makes a column from y 72 to y 700 with a single text object that fills the same rectangle. Only
// the horizontal edges vary, because the section tests derive widths and gaps from them.
nimbel::common::Column column(float left, float right, const std::string& text) {
  nimbel::common::Column result;
  result.rect = {left, 72, right, 700};
  result.objects.push_back(text_object(text, result.rect));
  return result;
}

// Has the same geometry as column() but no objects, for cases where a column takes up space
// without writing anything.
nimbel::common::Column empty_column(float left, float right) {
  nimbel::common::Column result;
  result.rect = {left, 72, right, 700};
  return result;
}

// Checks how the edges of neighbouring columns become the widths and gaps of a Word section. Gaps
// has one entry fewer than widths, since the last column has nothing after it.
TEST(DocxMakerPageTest, ColumnsBecomeACustomColumnSection) {
  struct Case {
    const char* name;
    std::vector<nimbel::common::Column> columns;
    std::vector<int> widths;
    std::vector<int> gaps;
  };
  // A width is (right - left) * 20: 290 - 72 gives 4360 twips. A gap runs from the right edge of
  // one column to the left edge of the next: 310 - 290 gives 400. The narrow column measures 0.2
  // twips and is raised to 1, while its gap of 4759.8 loses the fraction. In the overlapping case
  // the second column starts 10 pt before the first ends, so that gap becomes 0 instead of
  // negative, and both widths stay as measured.
  const Case cases[] = {
      {"two columns", {column(72, 290, "a"), column(310, 540, "b")}, {4360, 4600}, {400}},
      {"narrow column", {column(72, 72.01f, "a"), column(310, 540, "b")}, {1, 4600}, {4759}},
      {"touching columns", {column(72, 290, "a"), column(290, 540, "b")}, {4360, 5000}, {0}},
      {"overlapping columns", {column(72, 300, "a"), column(290, 540, "b"), column(545, 560, "c")},
       {4560, 5000, 300}, {0, 100}},
  };
  for (const Case& c : cases) {
    std::vector<Page> pages;
    pages.push_back(page_of(1));
    nimbel::common::Section section;
    section.columns = c.columns;
    pages.back().sections.push_back(std::move(section));
    const ScratchDir dir;
    DocxMaker maker;
    ASSERT_TRUE(save_pages(maker, pages, dir)) << c.name;

    const auto breaks = section_breaks(maker.document());
    ASSERT_EQ(breaks.size(), 2u) << c.name;
    // The first break opens the page and the second closes the columns. A break carries the setup
    // of the blocks before it, so the column layout is read from the second.
    const auto& setup = breaks[1]->pageSetup;
    EXPECT_EQ(setup.columnMode, 2) << c.name;
    ASSERT_EQ(setup.columns.size(), c.widths.size()) << c.name;
    for (std::size_t i = 0; i < c.widths.size(); ++i) {
      EXPECT_EQ(setup.columns[i].width, c.widths[i]) << c.name << " column " << i;
      // The last column must not claim a space, and reading its gap from the case would run past
      // the end of the gaps vector.
      const bool last = i + 1 == c.widths.size();
      EXPECT_EQ(setup.columns[i].hasSpace, !last) << c.name << " column " << i;
      if (!last) {
        EXPECT_EQ(setup.columns[i].space, c.gaps[i]) << c.name << " column " << i;
      }
    }
    EXPECT_EQ(setup.pageWidth, 11906) << c.name;
    const Names names = block_names(maker.document());
    // Column breaks stand between columns, so two columns need one and three need two.
    EXPECT_EQ(std::count(names.begin(), names.end(), "column-break"),
              static_cast<long>(c.columns.size() - 1))
        << c.name;
    EXPECT_OOXML_VALID(dir.file("out.docx"));
  }
}

// LibreOffice would add the first paragraph's space before above every column of the section.
TEST(DocxMakerPageTest, AColumnSectionOpensWithASpacerForItsFirstSpaceBefore) {
  struct Case {
    const char* name;
    float left_before;  // points
    int spacer_line;    // twips; 0 for no spacer
  };
  const Case cases[] = {
      {"space before the first column", 13.2f, 264},
      {"no space before", 0.0f, 0},
  };
  for (const Case& c : cases) {
    std::vector<Page> pages;
    pages.push_back(page_of(1));
    nimbel::common::Section section;
    section.columns = {column(72, 290, "left"), column(310, 540, "right")};
    // Only the first column's space has to move into a spacer. The right column gets a space as
    // well, to show that it stays an ordinary paragraph property.
    section.columns[0].objects[0].get_text()->space_before = c.left_before;
    section.columns[1].objects[0].get_text()->space_before = 5.0f;
    pages.back().sections.push_back(std::move(section));
    const ScratchDir dir;
    DocxMaker maker;
    ASSERT_TRUE(save_pages(maker, pages, dir)) << c.name;
    const auto& blocks = maker.document().blocks;
    // The cast is unchecked, so the caller must first make sure that the block at this index is a
    // paragraph.
    const auto paragraph = [&](std::size_t i) { return static_cast<const razizov::model::Paragraph*>(blocks[i].get()); };
    std::size_t left = 0;
    std::size_t right = 0;
    // Finds both paragraphs by their text, as their positions depend on whether a spacer was
    // written. Breaks and other blocks are skipped before the cast.
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      if (blocks[i]->kind() != razizov::model::BlockKind::kParagraph) continue;
      if (paragraph(i)->getText() == "left") left = i;
      if (paragraph(i)->getText() == "right") right = i;
    }
    // Zero would mean that the paragraph was not found, and it would also make left - 1 below wrap
    // around, as the index is unsigned.
    ASSERT_GT(left, 0u) << c.name;
    // The space has moved to the spacer, so it must not be written a second time here. An unset
    // value and an explicit 0 are both accepted.
    EXPECT_EQ(paragraph(left)->style.spacingBefore.value_or(0), 0) << c.name;
    // The kind is tested first, because && stops there when the block is a break and the casts
    // after it are never reached. A spacer is an empty paragraph whose exact line height stands
    // for the space: 13.2 pt * 20 = 264 twips.
    const bool spacer = blocks[left - 1]->kind() == razizov::model::BlockKind::kParagraph &&
                        paragraph(left - 1)->inlines.empty() && paragraph(left - 1)->style.line == c.spacer_line &&
                        paragraph(left - 1)->style.lineRule == "exact";
    EXPECT_EQ(spacer, c.spacer_line > 0) << c.name;
    // 5 pt * 20 = 100 twips, kept on the paragraph itself.
    EXPECT_EQ(paragraph(right)->style.spacingBefore, 100) << c.name;
    EXPECT_OOXML_VALID(dir.file("out.docx"));
  }
}

// Feeds whole section lists through one page and compares the complete block sequence, so a
// surplus break, spacer or column break fails a case as surely as a missing one.
TEST(DocxMakerPageTest, OnlySeveralColumnsGetAWordSectionOfTheirOwn) {
  struct Case {
    const char* name;
    std::vector<std::vector<nimbel::common::Column>> sections;
    Names body;  // after the page's opening spacer, spacer and break
  };
  // A section with one column writes its text into whatever section is open. Several columns need
  // the flow before them closed, which is left out when nothing was written since the page opened,
  // and they close their own section afterwards. Empty columns at the end get no column break, but
  // an empty column in the middle does, or "right" would land in the second column instead of the
  // third.
  const Case cases[] = {
      {"one column flows on", {{column(72, 540, "single")}}, {"single"}},
      {"one-column sections share the open section",
       {{column(72, 540, "first")}, {column(72, 540, "second")}},
       {"first", "second"}},
      {"flow before columns is closed first",
       {{column(72, 540, "single")}, {column(72, 290, "left"), column(310, 540, "right")}},
       {"single", "spacer", "break", "left", "column-break", "right", "spacer", "break"}},
      {"columns first need no break before them",
       {{column(72, 290, "left"), column(310, 540, "right")}, {column(72, 540, "single")}},
       {"left", "column-break", "right", "spacer", "break", "single"}},
      {"no break leads into empty trailing columns",
       {{column(72, 200, "left"), empty_column(210, 380), empty_column(390, 540)}},
       {"left", "spacer", "break"}},
      {"an empty column between two keeps its break",
       {{column(72, 200, "left"), empty_column(210, 380), column(390, 540, "right")}},
       {"left", "column-break", "column-break", "right", "spacer", "break"}},
      {"columns without objects write nothing",
       {{column(72, 540, "single")}, {empty_column(72, 290), empty_column(310, 540)}},
       {"single"}},
  };
  for (const Case& c : cases) {
    std::vector<Page> pages;
    pages.push_back(page_of(1));
    for (const auto& columns : c.sections) {
      nimbel::common::Section section;
      section.columns = columns;
      pages.back().sections.push_back(std::move(section));
    }
    const ScratchDir dir;
    DocxMaker maker;
    ASSERT_TRUE(save_pages(maker, pages, dir)) << c.name;
    Names expected = {"spacer", "spacer", "break"};
    expected.insert(expected.end(), c.body.begin(), c.body.end());
    EXPECT_EQ(block_names(maker.document()), expected) << c.name;
    for (const auto* section : section_breaks(maker.document())) {
      const bool columns = section->pageSetup.columnMode == 2;
      // Holds in both directions: a break in custom column mode lists at least two columns, and a
      // break in another mode lists fewer. A section with one column must never be written as a
      // column layout.
      EXPECT_EQ(columns, section->pageSetup.columns.size() >= 2) << c.name;
    }
    EXPECT_OOXML_VALID(dir.file("out.docx"));
  }
}

// Separates two decisions that are easily mixed up: whether a page needs a new section, and
// whether it starts through that section or through a page break. The break count checks the
// first, the page-break count the second.
TEST(DocxMakerPageTest, PagesShareAWordSectionUntilSetupHeadersOrNumberingChange) {
  struct Case {
    const char* name;
    int changed_page;  // index of the third page's change; -1 none
    const char* change;
    std::size_t breaks;
  };
  // Three pages of one paragraph each; a section break is written only where the third page
  // differs (its closing break on page 2 and its opening break).
  const Case cases[] = {
      {"three like pages", -1, "", 1},
      {"another header", 2, "header", 3},
      {"another footer", 2, "footer", 3},
      {"another bottom margin", 2, "margin", 3},
      {"another size", 2, "size", 3},
      {"restarted numbers", 2, "restart", 3},
  };
  // All three pages start out alike, with the same header and footer, so the single change to the
  // third page is the only reason for a new section.
  for (const Case& c : cases) {
    std::vector<Page> pages;
    for (int n = 1; n <= 3; ++n) {
      pages.push_back(page_of(n));
      pages.back().objects.push_back(text_object("page " + std::to_string(n)));
      pages.back().header_objects.push_back(text_object("Chapter", {72, 20, 300, 32}));
      pages.back().footer_objects.push_back(text_object("Footer", {72, 800, 300, 812}));
    }
    Page& third = pages[2];
    const std::string change = c.change;
    if (change == "header") third.header_objects = {text_object("Appendix", {72, 20, 300, 32})};
    // A page without a footer cannot share a section with pages that have one, or it would show
    // theirs.
    if (change == "footer") third.footer_objects.clear();
    if (change == "margin") third.bottom_margin = 40;
    if (change == "size") third.page_width = kA4Height;
    DocxMaker maker;
    // The series must be set before the pages are saved, so the maker is created ahead of the
    // other steps in this test.
    if (change == "restart") {
      common::FooterPageNumCandidate first;
      first.page_index = 2;
      first.in_footer = true;
      first.match.format = common::PageNumValueFormat::kArabic;
      first.match.page_number = 1;
      common::PageNumSeries series;
      series.members = {first};
      maker.set_page_number_series({series});
    }
    const ScratchDir dir;
    ASSERT_TRUE(save_pages(maker, pages, dir)) << c.name;
    EXPECT_EQ(section_breaks(maker.document()).size(), c.breaks) << c.name;
    const Names names = block_names(maker.document());
    // Pages of one size and margins follow page breaks; another size, other margins or a
    // restart of the numbering start their page through their section.
    const bool own_page_start = change == "size" || change == "margin" || change == "restart";
    // Another header or footer opens a new section but leaves size and margins equal, so the page
    // still follows a page break and the count stays at 2. In the other changed cases only page 2
    // follows one.
    EXPECT_EQ(std::count(names.begin(), names.end(), "page-break"), own_page_start ? 1 : 2) << c.name;
    EXPECT_OOXML_VALID(dir.file("out.docx"));
  }
}

// Builds a section in a given export state with its columns, its flow objects and the flag for a
// break after them. A test can fill columns and flow together to see which of the two is written.
nimbel::common::Section section_of(nimbel::common::SectionExportState state, std::vector<nimbel::common::Column> columns,
                                   const std::vector<std::string>& flow = {}, bool section_break_after = false) {
  nimbel::common::Section section;
  section.export_state = state;
  section.columns = std::move(columns);
  for (const std::string& text : flow) section.flow_objects.push_back(text_object(text));
  section.section_break_after = section_break_after;
  return section;
}

// The state picks the source of the text: an untouched section writes its columns, a materialised
// one its flow objects, and an absorbed one nothing. The section_break_after flag adds a closing
// spacer and break after the flow.
TEST(DocxMakerPageTest, EachExportStateWritesWhatTheSectionHolds) {
  using State = nimbel::common::SectionExportState;
  struct Case {
    const char* name;
    std::vector<nimbel::common::Section> sections;
    Names body;  // the blocks after the page's opening spacer, spacer and break
  };
  // Unwritten content carries its own text, such as "column" or "absorbed", so it would show up in
  // the block names if the wrong source were used. In the case that mixes all three states, the
  // break after "flow" already closes its section, and the columns that follow must not add a
  // second one.
  std::vector<Case> cases;
  cases.push_back({"an untouched column", {section_of(State::kUntouched, {column(72, 540, "column")})}, {"column"}});
  cases.push_back({"a lone absorbed section writes nothing",
                   {section_of(State::kAbsorbed, {column(72, 540, "column")})},
                   {}});
  cases.push_back({"a materialised section writes its flow objects",
                   {section_of(State::kMaterialized, {column(72, 540, "column")}, {"one", "two"})},
                   {"one", "two"}});
  cases.push_back({"a break after the flow objects closes a section",
                   {section_of(State::kMaterialized, {column(72, 540, "column")}, {"one"}, true)},
                   {"one", "spacer", "break"}});
  cases.push_back({"absorbed, flow and columns",
                   {section_of(State::kAbsorbed, {column(72, 540, "absorbed")}),
                    section_of(State::kMaterialized, {}, {"flow"}, true),
                    section_of(State::kUntouched, {column(72, 290, "left"), column(310, 540, "right")})},
                   {"flow", "spacer", "break", "left", "column-break", "right", "spacer", "break"}});
  cases.push_back({"flow without its break before a column",
                   {section_of(State::kMaterialized, {}, {"flow"}),
                    section_of(State::kUntouched, {column(72, 540, "column")})},
                   {"flow", "column"}});
  for (Case& c : cases) {
    std::vector<Page> pages;
    pages.push_back(page_of(1));
    // Moves the sections out of the case, so from here on only its name and body may be used.
    pages.back().sections = std::move(c.sections);
    const ScratchDir dir;
    DocxMaker maker;
    ASSERT_TRUE(save_pages(maker, pages, dir)) << c.name;
    Names expected = {"spacer", "spacer", "break"};
    expected.insert(expected.end(), c.body.begin(), c.body.end());
    EXPECT_EQ(block_names(maker.document()), expected) << c.name;
    for (const auto* section : section_breaks(maker.document())) {
      EXPECT_EQ(section->pageSetup.pageWidth, 11906) << c.name;  // every break takes the page's setup
    }
    EXPECT_OOXML_VALID(dir.file("out.docx"));
  }
}

// Objects placed directly on the page flow in their given order without a column break or a
// closing break, just like a section with one column.
TEST(DocxMakerPageTest, APageWithoutSectionsIsOneColumnOfItsObjects) {
  std::vector<Page> pages;
  pages.push_back(page_of(1));
  pages.back().objects.push_back(text_object("first"));
  pages.back().objects.push_back(text_object("second"));
  const ScratchDir dir;
  DocxMaker maker;
  ASSERT_TRUE(save_pages(maker, pages, dir));
  const Names expected = {"spacer", "spacer", "break", "first", "second"};
  EXPECT_EQ(block_names(maker.document()), expected);
  EXPECT_OOXML_VALID(dir.file("out.docx"));
}

// A frame is written as an inline of the page's first paragraph, so counting that paragraph's
// inlines tells whether the object was kept or dropped.
TEST(DocxMakerPageTest, FatObjectsOutsideThePageOrWithoutMembersEmitNothing) {
  struct Case {
    const char* name;
    nimbel::common::Rect rect;
    bool with_member;
    bool emitted;
  };
  // Rectangles list left, top, right and bottom. The empty box has 72 as both left and right,
  // which gives it no width. Each rejected case changes a single thing against the usable one, so
  // its result has one cause.
  const Case cases[] = {
      {"usable", {72, 100, 300, 200}, true, true},
      {"top at -60", {72, -60, 300, 200}, true, false},
      {"left at -60", {-60, 100, 300, 200}, true, false},
      {"empty box", {72, 100, 72, 200}, true, false},
      {"no members", {72, 100, 300, 200}, false, false},
  };
  for (const Case& c : cases) {
    std::vector<Page> pages;
    pages.push_back(page_of(1));
    nimbel::common::FatObject fat;
    fat.rect = c.rect;
    if (c.with_member) fat.members.push_back(text_object("framed"));
    pages.back().fat_objects.push_back(std::move(fat));
    const ScratchDir dir;
    DocxMaker maker;
    ASSERT_TRUE(save_pages(maker, pages, dir)) << c.name;
    // The page has no other content, and its first block is the opening spacer paragraph. The
    // frame hangs on this spacer, so the cast relies on that block order.
    const auto& anchor = static_cast<const razizov::model::Paragraph&>(*maker.document().blocks[0]);
    EXPECT_EQ(anchor.inlines.size(), c.emitted ? 1u : 0u) << c.name;
    // The inline is looked at only when one is expected; in the dropped cases the list is empty
    // and index 0 does not exist.
    if (c.emitted) {
      ASSERT_EQ(anchor.inlines[0]->kind(), razizov::model::InlineKind::kTextFrame) << c.name;
      EXPECT_OOXML_VALID(dir.file("out.docx"));
    }
  }
}

// With group_value 1, both members go into one frame that is placed by second_rect, not by rect.
TEST(DocxMakerPageTest, ASingleColumnFatObjectOpensOneFrameAtItsSecondRectangle) {
  std::vector<Page> pages;
  pages.push_back(page_of(1));
  nimbel::common::FatObject fat;
  fat.group_value = 1;
  fat.rect = {72, 100, 300, 200};
  // Differs from rect on all four sides, so each edge check below would fail if the frame were
  // placed by the wrong rectangle.
  fat.second_rect = {70, 98, 310, 210};
  fat.members.push_back(text_object("first"));
  fat.members.push_back(text_object("second"));
  pages.back().fat_objects.push_back(std::move(fat));
  const ScratchDir dir;
  DocxMaker maker;
  ASSERT_TRUE(save_pages(maker, pages, dir));

  const auto& anchor = static_cast<const razizov::model::Paragraph&>(*maker.document().blocks[0]);
  ASSERT_EQ(anchor.inlines.size(), 1u);
  const auto& frame = static_cast<const razizov::model::TextFrame&>(*anchor.inlines[0]);
  // Frame edges are in EMU: 70 pt * 12700 = 889000. Taken from rect, the left edge would be 72 pt,
  // or 914400.
  EXPECT_EQ(frame.frame.left, 70 * 12700);
  EXPECT_EQ(frame.frame.top, 98 * 12700);
  EXPECT_EQ(frame.frame.right, 310 * 12700);
  EXPECT_EQ(frame.frame.bottom, 210 * 12700);
  // One block per member inside the same frame, rather than one frame for each.
  EXPECT_EQ(frame.blocks.size(), 2u);
  EXPECT_OOXML_VALID(dir.file("out.docx"));
}

}  // namespace
}  // namespace morvent::conversion::docx::testing
