/*
 * Lays out contents lines word by word and checks how CatalogueParser turns them into entries with
 * a title, leader, page label, link and level. The tests go from splitting a single line, through
 * parse for objects already typed as catalogues, to reads_as_contents and parse_contents, which
 * find contents inside ordinary paragraphs and may put text objects ahead of the catalogue. The
 * last group compares the scanner match_catalogue_entry with a regular expression on random short
 * lines, then tries the splitter on very long ones. Most expected rects follow from the glyph size
 * and row step in entry_line.
 */
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "analysis/paragraphs/catalogue_parser.h"
#include "analysis/paragraphs/catalogue_pattern.h"
#include "analysis/paragraphs/paragraph_builders.h"

namespace morvent::core::catalogue_parser {
namespace {

using nimbel::common::CatalogueObject;
using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using testing::line_of;
using testing::text_span;

// One span per word, words one glyph apart, on row `row` from `left`.
TextLine entry_line(const std::u32string& text, int row = 0, float left = 50) {
  std::vector<nimbel::common::TextSpan> spans;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(U' ', start);
    if (end == std::u32string::npos) end = text.size();
    const bool last = end == text.size();
    // Each word but the last keeps its following space as a glyph, so spans touch. From 50 with
    // glyphs 5 wide, "Introduction " ends at 115, "........ " at 160 and "5" at 165.
    spans.push_back(text_span(text.substr(start, end - start + (last ? 0 : 1)), left, 14.0f * row, 10, 5));
    left = spans.back().rect.right;
    start = end + 1;
  }
  return line_of(spans);
}

// Copies one code point into one wchar_t, which suits the characters used here, as they all fit in
// 16 bits.
std::wstring wide(const std::u32string& s) { return std::wstring(s.begin(), s.end()); }

CatalogueObject::CatalogueBody split(const std::u32string& text, TextLine* out = nullptr) {
  CatalogueObject::CatalogueBody entry;
  CatalogueParser::split_catalogue_line(entry_line(text), entry, out);
  return entry;
}

TEST(CatalogueParserTest, EntryLinesGiveTitleLeaderAndPage) {
  const struct Case {
    const char* name;
    std::u32string line;
    std::u32string title;
    std::u32string page_text;
    // -1 when the label is not an Arabic number, as with "iv" or "A", or is too large, as with
    // "123456789012"; page_text keeps the label either way.
    int64_t page_number;
    // The code follows the leader character, as the rows show: 0 for question marks, 1 for dashes,
    // 2 for dots and ellipses, 3 for low lines, 4 for middle dots. A line with no leader also gets
    // 4, so the code alone does not prove that a leader was found; the empty title and page_text
    // do.
    int64_t leader;
  } cases[] = {
      {"dots", U"Introduction ........ 5", U"Introduction", U"5", 5, 2},
      {"numbered title stays whole", U"1.2 Scope ..... 12", U"1.2 Scope", U"12", 12, 2},
      {"roman page", U"Preface ---- iv", U"Preface", U"iv", -1, 1},
      {"middle dots", U"Appendix \u00B7\u00B7\u00B7\u00B7 A", U"Appendix", U"A", -1, 4},
      {"katakana middle dots", U"\u4F7F\u3044\u65B9 \u30FB\u30FB\u30FB\u30FB 2", U"\u4F7F\u3044\u65B9", U"2", 2, 4},
      {"halfwidth katakana middle dots", U"TO DO \uFF65\uFF65\uFF65 6", U"TO DO", U"6", 6, 4},
      {"ellipsis", U"Notes \u2026\u2026 9", U"Notes", U"9", 9, 2},
      {"question marks", U"Who ??? 3", U"Who", U"3", 3, 0},
      {"question ending the title", U"How to use?\u30FB\u30FB\u30FB 2", U"How to use?", U"2", 2, 4},
      {"low line", U"Index ____ 40", U"Index", U"40", 40, 3},
      {"last word is the label", U"5 ..... Intro", U"5", U"Intro", -1, 2},
      {"no leader", U"Chapter 1 7", U"", U"", -1, 4},
      {"page label too large", U"Big .... 123456789012", U"Big", U"123456789012", -1, 2},
      {"spaced dots leave the title", U"1.1 About this . . . . 6", U"1.1 About this", U"6", 6, 2},
      {"two spaced dots leave the title", U"9.2 X(frags=None) . . 92", U"9.2 X(frags=None)", U"92", 92, 2},
      {"one spaced dot stays", U"Part 1 . 5", U"Part 1", U"5", 5, 2},
      {"title ending in a full stop", U"Appendix A. ..... 9", U"Appendix A.", U"9", 9, 2},
  };
  // Some titles need more than the entry pattern. In "How to use?" followed by middle dots, the
  // pattern would start the leader at the question mark, but the title must keep it. In ". . . .
  // 6" the pattern takes just the last dot as leader, because spaces break the run, so the earlier
  // dots have to be removed from the title. The stop in "Appendix A." stays, as it touches the
  // word.
  for (const Case& c : cases) {
    const auto entry = split(c.line);
    EXPECT_EQ(entry.title, wide(c.title)) << c.name;
    EXPECT_EQ(entry.page_text, wide(c.page_text)) << c.name;
    EXPECT_EQ(entry.page_number, c.page_number) << c.name;
    EXPECT_EQ(entry.leader_kind, c.leader) << c.name;
  }
}

TEST(CatalogueParserTest, EntryLineKeepsOnlyTitleAndPageSpans) {
  TextLine out;
  const auto entry = split(U"Introduction ........ 5", &out);
  ASSERT_EQ(out.spans.size(), 2u);
  EXPECT_EQ(out.spans[0].text, "Introduction");
  EXPECT_EQ(out.spans[1].text, "5");
  EXPECT_EQ(entry.parts, (std::vector<std::wstring>{L"Introduction"}));
  // The leader's span is gone, but the rect still covers the full width, since the label keeps its
  // place at 160 to 165.
  EXPECT_EQ(out.rect, (Rect{50, 0, 165, 10}));
}

TEST(CatalogueParserTest, ParseBuildsOneEntryPerLine) {
  Object object(ObjectType::kCatalogue, Rect{}, 0.9f, 3);
  std::vector<TextLine> lines{entry_line(U"Introduction ........ 5", 0), entry_line(U"Overview", 1),
                              entry_line(U"Usage ....... 12", 2)};
  lines[0].spans[0].style.bookmark_link = "_bookmark_0_1_2";
  // This link sits on the leader span, which the entry drops. It still has to count for
  // catalogue_flag_b: otherwise entries 1 and 2 would be two unlinked entries in a row.
  lines[2].spans[1].style.bookmark_link = "_bookmark_4_1_2";
  Page page;
  ASSERT_TRUE(CatalogueParser::parse(object, page, lines));
  ASSERT_EQ(page.objects.size(), 1u);
  EXPECT_EQ(page.objects[0].type, ObjectType::kCatalogue);
  EXPECT_EQ(page.objects[0].num, -1);
  EXPECT_FLOAT_EQ(page.objects[0].confidence, 0.9f);
  const CatalogueObject* catalogue = page.objects[0].get_catalogue();
  ASSERT_NE(catalogue, nullptr);
  // The union of the three lines: the first reaches furthest right at 165, and the third sits on
  // row 2, from 28 to 38.
  EXPECT_EQ(catalogue->rect, (Rect{50, 0, 165, 38}));
  ASSERT_EQ(catalogue->entries.size(), 3u);
  EXPECT_EQ(catalogue->entries[0].anchor, "_bookmark_0_1_2");
  // A line without a leader after the first still becomes an entry; it has no page number and
  // keeps its one span.
  EXPECT_EQ(catalogue->entries[1].page_number, -1);
  EXPECT_EQ(catalogue->entries[1].leader_kind, 4);
  EXPECT_EQ(catalogue->entries[1].text.lines[0].spans.size(), 1u);
  EXPECT_EQ(catalogue->entries[2].page_number, 12);
  EXPECT_EQ(catalogue->entries[2].text.rect, lines[2].rect);
  EXPECT_EQ(catalogue->entries[2].text.lines[0].spans.size(), 2u);
  EXPECT_TRUE(catalogue->catalogue_flag_b);
  EXPECT_EQ(lines[0].spans.size(), 3u);  // the caller's lines are not changed
}

TEST(CatalogueParserTest, BookmarkLinkedNeedsNoTwoUnlinkedEntriesInARow) {
  Object object(ObjectType::kCatalogue, Rect{}, 1.0f, 0);
  // Entry 0 has a bookmark, but entries 1 and 2 have none, and that pair is enough to clear the
  // flag.
  std::vector<TextLine> lines{entry_line(U"A .. 1", 0), entry_line(U"B .. 2", 1), entry_line(U"C .. 3", 2)};
  lines[0].spans[0].style.bookmark_link = "_bookmark_0_1_1";
  lines[1].spans[0].style.link_target = "https://example.org";  // an external link counts as none
  Page page;
  ASSERT_TRUE(CatalogueParser::parse(object, page, lines));
  EXPECT_FALSE(page.objects[0].get_catalogue()->catalogue_flag_b);
}

TEST(CatalogueParserTest, OnlyCatalogueObjectsWhoseFirstLineIsAnEntry) {
  // The calls share one page, so the checks after them also show that a refused call adds nothing
  // to it.
  Page page;
  const std::vector<TextLine> no_entry{entry_line(U"Chapter 1 7")};
  EXPECT_FALSE(CatalogueParser::parse(Object(ObjectType::kCatalogue, Rect{}, 1.0f, 0), page, no_entry));
  const std::vector<TextLine> entries{entry_line(U"Intro .. 1")};
  EXPECT_FALSE(CatalogueParser::parse(Object(ObjectType::kParagraph, Rect{}, 1.0f, 0), page, entries));
  EXPECT_TRUE(page.objects.empty());
  // No lines at all is accepted and gives a catalogue without entries, unlike a first line that is
  // not an entry.
  EXPECT_TRUE(CatalogueParser::parse(Object(ObjectType::kCatalogue, Rect{}, 1.0f, 0), page, {}));
  ASSERT_EQ(page.objects.size(), 1u);
  EXPECT_TRUE(page.objects[0].get_catalogue()->entries.empty());
}

TEST(CatalogueParserTest, ParagraphsReadAsContentsByTheirDottedLines) {
  const struct Case {
    const char* name;
    std::vector<std::u32string> lines;
    // Both the share of dotted lines and the leader length matter: two dotted lines among five are
    // not contents, and a lone entry qualifies with twelve dots but not with four. Dots set apart
    // by spaces count as a leader too.
    bool contents;
  } cases[] = {
      {"dotted entries", {U"Intro ........ 1", U"Usage . . . . . 4"}, true},
      {"a page number set apart leads", {U"6", U"1.1 Scope ....... 6", U"1.2 Terms ....... 7"}, true},
      {"one entry with a short leader", {U"Intro .... 1"}, false},
      {"one entry with a long leader", {U"Intro ............ 1"}, true},
      {"mostly prose", {U"The price is ... 5", U"and the rest", U"of the text", U"runs on", U"Total ..... 9"}, false},
      {"short leaders", {U"see p. 5", U"Fig. 3"}, false},
      {"no leader", {U"Chapter 1 7", U"Chapter 2 9"}, false},
  };
  for (const Case& c : cases) {
    std::vector<TextLine> lines;
    // The number of lines collected so far serves as the row, so the lines stack downwards in
    // order.
    for (const std::u32string& text : c.lines) lines.push_back(entry_line(text, static_cast<int>(lines.size())));
    EXPECT_EQ(CatalogueParser::reads_as_contents(lines), c.contents) << c.name;
  }
}

TEST(CatalogueParserTest, ContentsOfAParagraphKeepTheirLeadAndTakeLevelsByIndent) {
  // The left edges are 72, 90, 91 and 73. A difference of one unit is not a new indent, so the
  // levels come out as 1, 2, 2, 1. The lone "6" at 500 is not an entry and becomes a text object
  // before the catalogue.
  const std::vector<TextLine> lines{entry_line(U"6", 0, 500),
                                    entry_line(U"1 Start ......... 6", 1, 72),
                                    entry_line(U"1.1 Scope ....... 6", 2, 90),
                                    entry_line(U"1.2 Terms ....... 7", 3, 91),
                                    entry_line(U"2 Use ........... 9", 4, 73)};
  Page page;
  ASSERT_TRUE(CatalogueParser::parse_contents(Object(ObjectType::kParagraph, Rect{}, 1.0f, 0), page, lines));
  ASSERT_EQ(page.objects.size(), 2u);
  ASSERT_NE(page.objects[0].get_text(), nullptr);
  EXPECT_FLOAT_EQ(page.objects[0].rect.left, 500.0f);
  const CatalogueObject* catalogue = page.objects[1].get_catalogue();
  ASSERT_NE(catalogue, nullptr);
  std::vector<int> levels;
  for (const auto& entry : catalogue->entries) levels.push_back(entry.level);
  EXPECT_EQ(levels, (std::vector<int>{1, 2, 2, 1}));
  EXPECT_EQ(catalogue->entries[1].title, L"1.1 Scope");

  Page prose;
  const std::vector<TextLine> plain{entry_line(U"Plain text", 0), entry_line(U"on two lines", 1)};
  EXPECT_FALSE(CatalogueParser::parse_contents(Object(ObjectType::kParagraph, Rect{}, 1.0f, 0), prose, plain));
  // A refused paragraph leaves the page empty, so the caller can still handle it as ordinary text.
  EXPECT_TRUE(prose.objects.empty());
}

// A leader and page label built as a line of their own join the line whose row they share, and
// only that one: the entries after them stay whole.
TEST(CatalogueParserTest, EntryTailOnTheRowOfItsTitleJoinsIt) {
  // "1 Start" ends at 72 + 7 * 5 = 107 and its tail starts at 140 on the same row. The four lines
  // therefore make three entries and no separate lead paragraph.
  const std::vector<TextLine> lines{entry_line(U"1 Start", 0, 72), entry_line(U"......... 6", 0, 140),
                                    entry_line(U"1.1 Scope ....... 6", 1, 90),
                                    entry_line(U"1.2 Terms ....... 7", 2, 90)};
  Page page;
  ASSERT_TRUE(CatalogueParser::parse_contents(Object(ObjectType::kParagraph, Rect{}, 1.0f, 0), page, lines));
  ASSERT_EQ(page.objects.size(), 1u);
  const CatalogueObject* catalogue = page.objects[0].get_catalogue();
  ASSERT_NE(catalogue, nullptr);
  ASSERT_EQ(catalogue->entries.size(), 3u);
  EXPECT_EQ(catalogue->entries[0].title, L"1 Start");
  EXPECT_EQ(catalogue->entries[1].title, L"1.1 Scope");
}

// A leaderless entry just before the first dotted one stands as a one-line paragraph of its own
// (the page's entry pass takes it); the block is still read as contents.
TEST(CatalogueParserTest, LeaderlessEntriesBeforeTheFirstDottedOneStandAlone) {
  // Its label ends where the dotted entries end theirs (19 glyphs from 90).
  TextLine leaderless = line_of({text_span(U"Chapter 1", 72, 14, 10, 5), text_span(U"5", 180, 14, 10, 5)});
  const std::vector<TextLine> lines{entry_line(U"Contents", 0, 72), std::move(leaderless),
                                    entry_line(U"1.1 Scope ....... 5", 2, 90), entry_line(U"1.2 Terms ....... 7", 3, 90)};
  Page page;
  ASSERT_TRUE(CatalogueParser::parse_contents(Object(ObjectType::kParagraph, Rect{}, 1.0f, 0), page, lines));
  // In reading order: the heading "Contents", the leaderless entry, then the catalogue with the
  // two dotted entries.
  ASSERT_EQ(page.objects.size(), 3u);
  ASSERT_NE(page.objects[1].get_text(), nullptr);
  ASSERT_EQ(page.objects[1].get_text()->lines.size(), 1u);
  // This is "Chapter 1" followed directly by "5": the two spans have a gap between them but no
  // space glyph.
  EXPECT_EQ(page.objects[1].get_text()->lines.front().get_wtext(), L"Chapter 15");
  ASSERT_NE(page.objects[2].get_catalogue(), nullptr);
  EXPECT_EQ(page.objects[2].get_catalogue()->entries.size(), 2u);
}

// The scanner gives what the entry pattern gives under ECMAScript rules, on every short line
// over an alphabet of the chars that matter (the pattern's own regular expression is the
// reference: short lines keep its recursion shallow).
TEST(CataloguePatternTest, ScannerAgreesWithTheEntryPattern) {
  // The title is lazy, so it ends as early as the rest allows, and spaces before the leader fall
  // outside it. For "aZ .. 7" the title length is 2, the leader begins at 3 with length 2, and the
  // label begins at 6 with length 1.
  const std::wregex pattern(L"(.*?)\\s*([\\-._\u00B7\u2026\u30FB\uFF65?]+)\\s*([0-9A-Za-z]+)\\s*$",
                            std::regex::ECMAScript | std::regex::optimize);
  // Line breaks are included because "." does not match them in ECMAScript while \s does, so they
  // may stand around the leader but not inside the title. "#" can occur in a title but in neither
  // a leader nor a label.
  const std::wstring alphabet = L"aZ7 .-_?\u00B7\u2026\u30FB\uFF65\t\n\r\u2028#\u00A0";
  std::mt19937 random(28);
  for (int round = 0; round < 20000; ++round) {
    // Lengths run from 0 to 11. Taking remainders of the generator's own output, with a fixed
    // seed, gives the same lines under any standard library, so a failing round can be repeated.
    std::wstring line(random() % 12, L' ');
    for (wchar_t& c : line) c = alphabet[random() % alphabet.size()];
    std::wsmatch m;
    const bool expected = std::regex_match(line, m, pattern);
    const auto found = match_catalogue_entry(line);
    // Has to stop the test on a mismatch, because found is dereferenced below whenever the pattern
    // matched.
    ASSERT_EQ(found.has_value(), expected) << round;
    if (!expected) continue;
    EXPECT_EQ(static_cast<std::size_t>(m.length(1)), found->title_length) << round;
    EXPECT_EQ(static_cast<std::size_t>(m.position(2)), found->leader_begin) << round;
    EXPECT_EQ(static_cast<std::size_t>(m.length(2)), found->leader_length) << round;
    EXPECT_EQ(static_cast<std::size_t>(m.position(3)), found->label_begin) << round;
    EXPECT_EQ(static_cast<std::size_t>(m.length(3)), found->label_length) << round;
  }
}

TEST(CataloguePatternTest, LongLinesAreOrdinaryInput) {
  for (std::size_t length : {std::size_t{10'000}, std::size_t{1'000'000}}) {
    std::u32string text(length, U'.');
    // Becomes "Title", then length - 7 dots, a space and "7". The title and leader share one word
    // and so one span, which means the splitter must cut inside a span to return "Title" alone.
    text.replace(0, 5, U"Title");
    text.back() = U'7';
    text[text.size() - 2] = U' ';
    TextLine out;
    const auto entry = split(text, &out);
    EXPECT_EQ(entry.title, L"Title") << length;
    ASSERT_EQ(out.spans.size(), 2u) << length;
    EXPECT_EQ(out.spans[1].text, "7") << length;
    EXPECT_EQ(entry.page_number, 7) << length;
    EXPECT_EQ(entry.leader_kind, 2) << length;

    // A single unbroken word with no leader has to be scanned to the end and refused at the same
    // lengths.
    std::u32string no_leader(length, U'a');
    EXPECT_TRUE(split(no_leader).page_text.empty()) << length;
  }
}

}  // namespace
}  // namespace morvent::core::catalogue_parser
