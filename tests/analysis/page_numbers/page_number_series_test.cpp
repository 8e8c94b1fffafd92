/*
 * Tests how running page numbers are found: candidates from the header and footer lists, the
 * section columns and the fat objects are grouped by position and look, then chained across pages
 * into series whose numbers advance with the pages. The tests build a vector of pages, call
 * detect_header_footer_page_numbers and compare the returned PageNumSeries. That call also changes
 * the pages, since a member found in the body moves to the header or footer list, so pages are
 * built anew for each case. One test calls detail::extract_page_candidates directly to probe the
 * limits on a single object.
 */
#include "analysis/page_numbers/page_number_series.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analysis/page_layout/docx/docx_flow_spacer.h"
#include "analysis/page_numbers/page_number_candidates.h"

namespace morvent::conversion::common {
namespace {

using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;

constexpr float kWidth = 600.0f;
constexpr float kHeight = 800.0f;
// Its centre x of 300 is half the page width, and its top lies well below 640, where the bottom
// fifth of the page begins.
constexpr Rect kFooterBox{290, 760, 310, 772};  // centred, low on the page

// An aggregate, so a brace list may stop early: {9.75f} changes the size and keeps the "Serif"
// family and the OCR flag off.
struct Look {
  float size = 10.0f;
  std::string family = "Serif";
  bool ocr = false;
};

// One line with one span per text.
PageObject text_object(const std::vector<std::string>& spans, Rect rect, const Look& look = {}, int lines = 1) {
  auto payload = std::make_unique<nimbel::common::TextObject>();
  payload->rect = rect;
  // Repeated lines are identical, with the same spans and the same rect; two lines of "7" are the
  // same number twice in one place.
  for (int l = 0; l < lines; ++l) {
    nimbel::common::TextLine line;
    line.rect = rect;
    for (const std::string& text : spans) {
      nimbel::common::TextSpan span;
      span.text = text;
      span.rect = rect;
      span.style.font_size = look.size;
      span.style.font_family = look.family;
      span.is_ocr = look.ocr;
      line.spans.push_back(std::move(span));
    }
    payload->lines.push_back(std::move(line));
  }
  PageObject object(nimbel::common::ObjectType::kParagraph, rect, 1.0f, 0);
  // The finished text replaces the object's payload, and ownership passes to the object.
  object.payload = std::move(payload);
  return object;
}

PageObject two_line_object(const std::string& first, const std::string& second) {
  PageObject object = text_object({first}, kFooterBox);
  nimbel::common::TextObject& text = *object.get_text();
  // The second line is a copy of the first with its text swapped, so rect and look agree and
  // nothing but the words can affect the outcome.
  text.lines.push_back(text.lines.front());
  text.lines.back().spans.front().text = second;
  return object;
}

Page blank_page() {
  Page page;
  page.page_width = kWidth;
  page.page_height = kHeight;
  return page;
}

// One page per footer text; an empty text leaves the page without a footer.
std::vector<Page> pages_with_footers(const std::vector<std::string>& footers, const std::vector<Look>& looks = {}) {
  std::vector<Page> pages;
  for (std::size_t i = 0; i < footers.size(); ++i) {
    // The page is added before the empty text is skipped, so a page without a footer still takes
    // up an index and shows as a gap in the run.
    pages.push_back(blank_page());
    if (footers[i].empty()) continue;
    // A list of looks shorter than the footers is allowed; the remaining pages get the default
    // Look.
    pages.back().footer_objects.push_back(text_object({footers[i]}, kFooterBox, i < looks.size() ? looks[i] : Look{}));
  }
  return pages;
}

// Reduces each series to the zero-based page indices of its members, keeping the order of series
// and members, so a comparison checks both.
std::vector<std::vector<int>> member_pages(const std::vector<PageNumSeries>& series) {
  std::vector<std::vector<int>> pages;
  for (const PageNumSeries& s : series) {
    pages.emplace_back();
    for (const FooterPageNumCandidate& m : s.members) pages.back().push_back(m.page_index);
  }
  return pages;
}

TEST(PageNumberSeriesTest, FooterRunsAdvanceWithThePages) {
  struct Case {
    const char* name;
    std::vector<std::string> footers;
    std::vector<std::vector<int>> series;
  };
  // From 2 to 5 is a step of three over one page, which ends the run; the 5 is then left alone,
  // and one member makes no series, as the single-page case confirms. With a gap page, going from
  // 1 to 3 is an ordinary advance of two over two pages. A changed total shuts out the third page
  // even though its number fits.
  const Case cases[] = {
      {"two pages", {"1", "2"}, {{0, 1}}},
      {"step of two over one page", {"1", "2", "4"}, {{0, 1, 2}}},
      {"too large a step ends the run", {"1", "2", "5"}, {{0, 1}}},
      {"a number that does not advance", {"3", "2"}, {}},
      {"a repeated number", {"4", "4", "4"}, {}},
      {"a gap page lets the number skip", {"1", "", "3"}, {{0, 2}}},
      {"changed total", {"Page 1 of 3", "Page 2 of 3", "Page 3 of 4"}, {{0, 1}}},
      {"one page", {"1"}, {}},
      {"not numbers", {"Contents", "Index"}, {}},
  };
  for (const Case& c : cases) {
    std::vector<Page> pages = pages_with_footers(c.footers);
    EXPECT_EQ(member_pages(detect_header_footer_page_numbers(pages)), c.series) << c.name;
  }
}

TEST(PageNumberSeriesTest, SeriesCarriesTheMatchOfItsMembers) {
  std::vector<Page> pages = pages_with_footers({"Page 1 of 3", "Page 2 of 3", "Page 3 of 3"});
  const std::vector<PageNumSeries> series = detect_header_footer_page_numbers(pages);
  ASSERT_EQ(series.size(), 1u);
  const PageNumSeries& s = series[0];
  EXPECT_EQ(s.kind, 2);
  EXPECT_EQ(s.prefix, "Page ");
  EXPECT_EQ(s.separator, " of ");
  EXPECT_EQ(s.total_pages, 3);
  EXPECT_EQ(s.member_count, 3);
  EXPECT_EQ(s.font_size, 10.0f);
  EXPECT_EQ(s.font_family, "Serif");
  const FooterPageNumCandidate& last = s.members.back();
  EXPECT_TRUE(last.in_footer);
  EXPECT_FALSE(last.in_header);
  // The index is the object's position in its own page's footer list, not a running count over the
  // document.
  EXPECT_EQ(last.object_index, 0);
  EXPECT_EQ(last.match.page_number, 3);
  EXPECT_EQ(last.alignment, 1);
  // The geometry is that of kFooterBox: the centre is (760 + 772) / 2 = 766 and the width 310 -
  // 290 = 20.
  EXPECT_EQ(last.center_y, 766.0f);
  EXPECT_EQ(last.width, 20.0f);
}

TEST(PageNumberSeriesTest, FontLookSplitsGroupsExceptForOcr) {
  struct Case {
    const char* name;
    std::vector<Look> looks;
    // Zero means that the two looks fell into different groups, which leaves each group with one
    // member, too few for a series.
    std::size_t series;
  };
  // 9.75 pt is 19.5 half points, rounded away from zero to 20 like 10 pt; 9.7 pt gives 19.
  const Case cases[] = {
      {"sizes rounding together", {{9.75f}, {10.0f}}, 1},
      {"sizes apart", {{9.7f}, {10.0f}}, 0},
      {"families apart", {{10.0f, "Serif"}, {10.0f, "Sans"}}, 0},
      {"OCR ignores font and size", {{9.0f, "A", true}, {12.0f, "B", true}}, 1},
  };
  for (const Case& c : cases) {
    std::vector<Page> pages = pages_with_footers({"1", "2"}, c.looks);
    EXPECT_EQ(detect_header_footer_page_numbers(pages).size(), c.series) << c.name;
  }

  // Alternating sizes: each size's own pages advance, so each forms a series.
  std::vector<Page> pages = pages_with_footers({"1", "2", "3", "4"}, {{10}, {8}, {10}, {8}});
  // Pages 0 and 2 read 1 and 3, pages 1 and 3 read 2 and 4. Within each group the number rises by
  // two over two pages, so the members need not be on adjacent pages.
  EXPECT_EQ(member_pages(detect_header_footer_page_numbers(pages)), (std::vector<std::vector<int>>{{0, 2}, {1, 3}}));
}

TEST(PageNumberSeriesTest, HeaderCandidateWinsOverFooterOfTheSameKey) {
  std::vector<Page> pages = pages_with_footers({"5", "6"});
  // Same centre x, so the same alignment and key.
  pages[0].header_objects.push_back(text_object({"5"}, {290, 20, 310, 32}));
  const std::vector<PageNumSeries> series = detect_header_footer_page_numbers(pages);
  ASSERT_EQ(series.size(), 1u);
  // The header copy stands for page 0 while page 1 has only its footer, so one series can mix both
  // places. Where a member sits must be read from that member and not assumed for the whole
  // series.
  EXPECT_TRUE(series[0].members[0].in_header);
  EXPECT_TRUE(series[0].members[1].in_footer);
}

TEST(PageNumberSeriesTest, ShapeLimitsOfCandidates) {
  // Named only because the line count comes after the look in the parameter list of text_object.
  const Look look;
  struct Case {
    const char* name;
    PageObject object;
    bool candidate;
  };
  // The width limit is inclusive: 530 - 290 = 240 is exactly 0.4 of 600 and passes, while 246 is
  // 0.41 and fails. Two lines are joined when they make up one label, as with "Page" over "7", but
  // not when each is a number of its own.
  const Case cases[] = {
      {"narrow", text_object({"7"}, {290, 760, 530, 772}), true},  // 240 pt = 0.4 of the width
      {"too wide", text_object({"7"}, {290, 760, 536, 772}), false},
      {"two lines", two_line_object("Page", "7"), true},
      {"numbers stacked line over line", text_object({"7"}, kFooterBox, look, 2), false},  // not 77
      {"three lines", text_object({"7"}, kFooterBox, look, 3), false},
      {"six spans", text_object({"1", "2", "3", "4", "5", "6"}, kFooterBox), true},
      {"seven spans", text_object({"1", "2", "3", "4", "5", "6", "7"}, kFooterBox), false},
      // The spaces between words may be runs of their own: only inked spans count.
      {"blank spans between the words", text_object({"Page", " ", "1", " ", "of", " ", "3"}, kFooterBox), true},
  };
  for (const Case& c : cases) {
    Page page = blank_page();
    page.footer_objects.push_back(c.object);
    // The footer holds one object, so the answer is one candidate or none. The last case has seven
    // spans of which four carry ink, and it passes a limit that turns away seven inked ones.
    EXPECT_EQ(detail::extract_page_candidates(page, 0).size(), c.candidate ? 1u : 0u) << c.name;
  }
}

TEST(PageNumberSeriesTest, OcrMisreadNumberNeedsNeighboursOnBothSides) {
  const Look ocr{10.0f, "", true};
  struct Case {
    const char* name;
    std::vector<std::string> footers;
    std::vector<std::vector<int>> series;
  };
  // A misread number counts only if the pages before and after it agree with it. In the last case
  // an 11 would call for 12 on the next page, but 13 stands there, so the reading is dropped. The
  // 10 and the 13 still form a run, being three apart over two pages.
  const Case cases[] = {
      {"confirmed from both sides", {"10", "1l", "12", "13"}, {{0, 1, 2, 3}}},  // "1l" reads 11
      {"misread on the last page", {"9", "10", "1l"}, {{0, 1}}},
      {"later neighbour off by one", {"10", "1l", "13"}, {{0, 2}}},
  };
  for (const Case& c : cases) {
    std::vector<Page> pages = pages_with_footers(c.footers, std::vector<Look>(c.footers.size(), ocr));
    EXPECT_EQ(member_pages(detect_header_footer_page_numbers(pages)), c.series) << c.name;
  }
}

TEST(PageNumberSeriesTest, BodyNumbersMoveIntoTheFooterList) {
  std::vector<Page> pages;
  for (const char* number : {"7", "8"}) {
    Page page = blank_page();
    page.sections.emplace_back().columns.emplace_back();
    auto& objects = page.sections[0].columns[0].objects;
    objects.push_back(text_object({"Body text that stays."}, {72, 100, 500, 112}));
    objects.push_back(text_object({number}, kFooterBox));
    objects.back().get_text()->space_before = 600.0f;  // the body flow's distance to the number
    objects.back().get_text()->left_indent = 200.0f;
    objects.push_back(text_object({"More body."}, {72, 120, 500, 132}));
    page.sections[0].flow_objects.push_back(text_object({number}, {290, 20, 310, 32}));  // never searched
    // Already in the footer list before detection, so the moved number has to be appended behind
    // it.
    page.footer_objects.push_back(text_object({"Footnote rule text"}, {72, 740, 400, 752}));
    pages.push_back(std::move(page));
  }
  const std::vector<PageNumSeries> series = detect_header_footer_page_numbers(pages);
  ASSERT_EQ(series.size(), 1u);
  for (int p = 0; p < 2; ++p) {
    const FooterPageNumCandidate& m = series[0].members[static_cast<std::size_t>(p)];
    const Page& page = pages[static_cast<std::size_t>(p)];
    EXPECT_TRUE(m.in_footer);
    // After the move the member describes the new place: index 1 in the footer list, and -1 for
    // the section and container it no longer belongs to.
    EXPECT_EQ(m.object_index, 1);
    EXPECT_EQ(m.section_index, -1);
    EXPECT_EQ(m.container_object_index, -1);
    ASSERT_EQ(page.footer_objects.size(), 2u);
    const nimbel::common::TextObject& moved = *page.footer_objects[1].get_text();
    EXPECT_EQ(moved.lines[0].spans[0].text, p == 0 ? "7" : "8");
    EXPECT_EQ(moved.space_before, 0.0f);  // body flow spacing would push it out of its frame
    EXPECT_EQ(moved.left_indent, 0.0f);
    // Only the number leaves the column. Its neighbours close up in their old order, which brings
    // "More body." from index 2 to index 1.
    ASSERT_EQ(page.sections[0].columns[0].objects.size(), 2u);
    EXPECT_EQ(page.sections[0].columns[0].objects[1].get_text()->lines[0].spans[0].text, "More body.");
  }
}

// The two numbers sit at indices 0 and 2 of the same column. Taking out the first shifts the
// second to index 1, so a stored index of 2 would then point past the end; the removals have to
// allow for each other.
TEST(PageNumberSeriesTest, TwoBodyMembersOfOneColumnEachMoveTheirOwnObject) {
  std::vector<Page> pages;
  for (int n = 1; n <= 2; ++n) {
    Page page = blank_page();
    auto& objects = page.sections.emplace_back().columns.emplace_back().objects;
    // The dashes make this a different pattern from the bare number below, so the two give
    // separate series; at 20 pt from the top it goes to the header list.
    objects.push_back(text_object({"- " + std::to_string(n) + " -"}, {290, 20, 310, 32}));
    objects.push_back(text_object({"Body."}, {72, 100, 500, 112}));
    objects.push_back(text_object({std::to_string(n)}, kFooterBox));
    pages.push_back(std::move(page));
  }
  const std::vector<PageNumSeries> series = detect_header_footer_page_numbers(pages);
  ASSERT_EQ(series.size(), 2u);
  for (const Page& page : pages) {
    ASSERT_EQ(page.header_objects.size(), 1u);
    ASSERT_EQ(page.footer_objects.size(), 1u);
    EXPECT_EQ(page.sections[0].columns[0].objects.size(), 1u);
    EXPECT_EQ(page.sections[0].columns[0].objects[0].get_text()->lines[0].spans[0].text, "Body.");
  }
  EXPECT_EQ(pages[1].footer_objects[0].get_text()->lines[0].spans[0].text, "2");
  EXPECT_EQ(pages[1].header_objects[0].get_text()->lines[0].spans[0].text, "- 2 -");
}

TEST(PageNumberSeriesTest, FatObjectMembersAreCandidates) {
  std::vector<Page> pages;
  // The numerals read 2 and 3, so they advance by one page like digits do, and the series records
  // the lower-case Roman format.
  for (const char* number : {"ii", "iii"}) {
    Page page = blank_page();
    page.fat_objects.emplace_back().members.push_back(text_object({number}, kFooterBox));
    pages.push_back(std::move(page));
  }
  const std::vector<PageNumSeries> series = detect_header_footer_page_numbers(pages);
  ASSERT_EQ(series.size(), 1u);
  EXPECT_EQ(series[0].format, PageNumValueFormat::kLowerRoman);
  // The member is moved, not copied: it leaves the fat object and appears once in the footer list.
  EXPECT_TRUE(pages[1].fat_objects[0].members.empty());
  EXPECT_EQ(pages[1].footer_objects.size(), 1u);
}

// A number in the body is a running page number only in the page's top or bottom fifth.
TEST(PageNumberSeriesTest, BodyNumbersCountOnlyInTheTopAndBottomFifths) {
  const struct {
    const char* name;
    // The fifths end at 160 and begin at 640. The number is 12 pt high, so at 630 it reaches down
    // to 642 and is still refused, while at 650 it lies wholly in the bottom fifth.
    float top;  // of the number, on a page 800 pt high
    bool series;
  } cases[] = {
      {"top fifth", 140, true},
      {"mid page, a heading's number", 400, false},
      {"just above the bottom fifth", 630, false},
      {"bottom fifth", 650, true},
  };
  for (const auto& c : cases) {
    std::vector<Page> pages;
    for (const char* number : {"5", "6"}) {
      Page page = blank_page();
      page.sections.emplace_back().columns.emplace_back().objects.push_back(
          text_object({number}, {72, c.top, 84, c.top + 12}));
      pages.push_back(std::move(page));
    }
    EXPECT_EQ(detect_header_footer_page_numbers(pages).size(), c.series ? 1u : 0u) << c.name;
  }
}

// Numbers standing in a column down the margin count lines, not pages, however they run on
// from page to page and wherever the band detection put them.
TEST(PageNumberSeriesTest, MarginLineNumbersAreNoPageNumbers) {
  const struct {
    const char* name;
    std::vector<std::string> footers;
    // Page one counts from 1 to 40, so 41 carries the count on, 1 starts it anew, and 2 makes
    // every line's number one higher than at the same height on page one.
    int first_line_of_page_two;
    bool in_bands;  // the line numbers near the edges sit in the header and footer lists
    std::vector<int> numbers;  // of the one series found, if any
  } cases[] = {
      {"numbering anew beside a footer", {"12", "13"}, 1, false, {12, 13}},
      {"numbering on across pages", {"12", "13"}, 41, false, {12, 13}},
      {"edge numbers in the bands", {"12", "13"}, 1, true, {12, 13}},
      // The first line of each page steps by one as a page number would.
      {"no printed page number", {"", ""}, 2, false, {}},
      {"no printed page number, numbers in the bands", {"", ""}, 2, true, {}},
  };
  for (const auto& c : cases) {
    std::vector<Page> pages = pages_with_footers(c.footers);
    for (int p = 0; p < 2; ++p) {
      Page& page = pages[static_cast<std::size_t>(p)];
      auto& column = page.sections.emplace_back().columns.emplace_back().objects;
      for (int line = 0; line < 40; ++line) {
        const float top = 40.0f + 18.0f * static_cast<float>(line);
        const int number = line + (p == 0 ? 1 : c.first_line_of_page_two);
        PageObject object = text_object({std::to_string(number)}, {40, top, 52, top + 10});
        // With in_bands set, the four lines with tops from 40 to 94 go to the header list and the
        // three from 706 to 742 to the footer list; the other 33 stay in the column.
        const bool edge = top < 100.0f || top > 700.0f;
        (c.in_bands && edge ? (top < 100.0f ? page.header_objects : page.footer_objects) : column)
            .push_back(std::move(object));
      }
    }
    std::vector<int> numbers;
    // The numbers of all series go into one list, so a series wrongly made from line numbers would
    // show up as extra entries.
    for (const PageNumSeries& s : detect_header_footer_page_numbers(pages)) {
      for (const FooterPageNumCandidate& m : s.members) numbers.push_back(m.match.page_number);
    }
    EXPECT_EQ(numbers, c.numbers) << c.name;
  }
}

// One page shows one page field: where two series read different numbers on a page, the
// longer keeps its member there; agreeing series both keep theirs.
TEST(PageNumberSeriesTest, SeriesThatDisagreeOnAPageLeaveItToTheLonger) {
  const struct {
    const char* name;
    std::vector<std::string> headers;  // on pages 1 and 2
    std::vector<std::vector<int>> series;
  } cases[] = {
      {"agreeing header", {"2", "3"}, {{0, 1, 2, 3}, {1, 2}}},
      {"disagreeing header", {"7", "8"}, {{0, 1, 2, 3}}},
  };
  for (const auto& c : cases) {
    std::vector<Page> pages = pages_with_footers({"1", "2", "3", "4"});
    for (std::size_t p = 0; p < c.headers.size(); ++p) {
      // Headers start on the second page, where the footers read 2 and 3. Their centre x of 506
      // differs from the footer's 300, so they form a series of their own instead of taking the
      // footer's place. With 7 and 8 they contradict the longer footer series on both pages and
      // lose both members, and the series disappears.
      pages[p + 1].header_objects.push_back(text_object({c.headers[p]}, {500, 20, 512, 32}));
    }
    EXPECT_EQ(member_pages(detect_header_footer_page_numbers(pages)), c.series) << c.name;
  }
}

// Spacer paragraphs holding a body number's place at the end of the flow leave with it; before
// further body text they keep that text where it was.
TEST(PageNumberSeriesTest, SpacersBeforeABodyNumberEndingTheFlowLeaveWithIt) {
  struct Case {
    const char* name;
    bool body_after;
    // Objects left in the column: "Body." alone, or "Body.", the two spacers and "More body.".
    std::size_t kept;
  };
  const Case cases[] = {{"number ends the flow", false, 1}, {"body text follows", true, 4}};
  for (const auto& c : cases) {
    std::vector<Page> pages;
    for (const char* number : {"3", "4"}) {
      Page page = blank_page();
      nimbel::common::Column& column = page.sections.emplace_back().columns.emplace_back();
      column.rect = {72, 72, 528, 780};
      column.objects.push_back(text_object({"Body."}, {72, 100, 500, 112}));
      // Built before it is added because the spacers are made for this object and must come ahead
      // of it in the column.
      const PageObject number_object = text_object({number}, kFooterBox);
      // Two spacers of 30 pt each, at 700 and 730, fill the flow down to 760, where the number's
      // box begins.
      for (float top : {700.0f, 730.0f}) {
        column.objects.push_back(
            morvent::core::make_docx_flow_spacer_object(column, number_object, {}, top, 30.0f));
      }
      column.objects.push_back(number_object);
      if (c.body_after) column.objects.push_back(text_object({"More body."}, {72, 780, 500, 792}));
      pages.push_back(std::move(page));
    }
    ASSERT_EQ(detect_header_footer_page_numbers(pages).size(), 1u) << c.name;
    for (const Page& page : pages) {
      EXPECT_EQ(page.footer_objects.size(), 1u) << c.name;
      EXPECT_EQ(page.sections[0].columns[0].objects.size(), c.kept) << c.name;
    }
  }
}

}  // namespace
}  // namespace morvent::conversion::common
