/*
 * Runs the pass that turns generated spaces lying under a picture or path into a tab, and checks
 * which gaps it takes and where on a page it looks. The tests wrap a seven-character span in a
 * line, put the line into a page object, add something that covers the gap, and call
 * restore_docx_generated_space_tabs. The pass edits the page in place, so the result is read back
 * from the same line. A gap that was taken shows as two spans, the second flagged is_split_piece;
 * a refused gap leaves one span with its seven characters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analysis/paragraphs/paragraph_builders.h"
#include "analysis/paragraphs/text_parser.h"

namespace morvent::core::space_tabs {
namespace {

using nimbel::common::ImageObject;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;
using testing::line_of;
using testing::span_texts;
using testing::text_span;

// "ab", three generated spaces, "cd" in one span: the words at 0..10 and 40..50, the spaces
// between them, source page-object indices 1 to 7 in reading order.
TextSpan gapped_span() {
  TextSpan s = text_span(U"ab", 0, 0, 10, 5);
  for (int i = 0; i < 3; ++i) {
    // For i = 0, 1 and 2 the boxes are 10..20, 20..30 and 30..40, so the spaces fill the gap
    // between the words without a hole.
    s.chars.push_back(testing::glyph(U' ', {10.0f + 10.0f * static_cast<float>(i), 0, 20.0f + 10.0f * i, 10}));
    s.chars.back().generated = true;
  }
  const TextSpan cd = text_span(U"cd", 40, 0, 10, 5);
  s.chars.insert(s.chars.end(), cd.chars.begin(), cd.chars.end());
  // Numbering waits until all three parts are joined, so that the indices rise without a break
  // from 1 to 7 across the words and the spaces.
  for (std::size_t i = 0; i < s.chars.size(); ++i) s.chars[i].char_index = static_cast<int32_t>(i + 1);
  // Adding characters updates neither the box nor the count, so both are set by hand: 0..50 spans
  // both words, and 2 + 3 + 2 gives 7.
  s.rect = {0, 0, 50, 10};
  s.char_count = 7;
  return s;
}

PageObject paragraph_object(TextLine line) {
  // The object copies the line's box here, before the line is moved into it on the next step.
  PageObject object(ObjectType::kParagraph, line.rect, 1.0f, 0);
  object.get_text()->lines.push_back(std::move(line));
  return object;
}

PageObject image_object(const Rect& rect) { return PageObject(ObjectType::kFigure, rect, 1.0f, 1); }

// Lies wholly inside the gap 10..40 and the row 0..10, so it covers spaces but touches neither
// word.
const Rect kBetweenWords{15, 2, 25, 8};

// Returns the span texts after the pass for one span and one picture. The paragraph goes in first,
// so it is objects[0] when the result is read.
std::vector<std::u32string> repaired(const TextSpan& span, const Rect& covered) {
  Page page;
  page.objects.push_back(paragraph_object(line_of({span})));
  page.objects.push_back(image_object(covered));
  TextParser::restore_docx_generated_space_tabs(page);
  return span_texts(page.objects[0].get_text()->lines[0]);
}

TEST(SpaceTabsTest, GeneratedSpacesUnderAPictureBecomeATab) {
  Page page;
  page.objects.push_back(paragraph_object(line_of({gapped_span()})));
  page.objects.push_back(image_object(kBetweenWords));
  TextParser::restore_docx_generated_space_tabs(page);
  const TextLine& line = page.objects[0].get_text()->lines[0];
  ASSERT_EQ(span_texts(line), (std::vector<std::u32string>{U"ab", U"cd"}));
  // The tab belongs before "cd", so the right piece carries the mark and the left one stays plain.
  EXPECT_FALSE(line.spans[0].is_split_piece);
  EXPECT_TRUE(line.spans[1].is_split_piece);
  EXPECT_EQ(line.spans[1].tab_count, 1);
  // The new piece is boxed around its own glyphs, while the line keeps its full width of 0..50.
  EXPECT_EQ(line.spans[1].rect, (Rect{40, 0, 50, 10}));
  EXPECT_EQ(line.spans[1].text, "cd");
  EXPECT_EQ(line.rect, (Rect{0, 0, 50, 10}));
}

TEST(SpaceTabsTest, GapsThatDoNotQualify) {
  // The variants below start from the qualifying span and spoil one property each, so a refusal
  // can be put down to that property.
  TextSpan source_spaces = gapped_span();
  for (auto& c : source_spaces.chars) c.generated = false;
  TextSpan with_tab = gapped_span();
  with_tab.chars[3].code_point = U'\t';
  TextSpan unordered = gapped_span();
  // The indices now run 1, 2, 3, 2, 5, 6, 7 and fall back at the middle space.
  unordered.chars[3].char_index = 2;
  TextSpan overlapping = gapped_span();
  // "b" now ends at 45, past x = 40 where "c" begins, so no free gap is left between the words.
  overlapping.chars[1].box.right = 45;
  // Two cases keep the span and move the picture: at y -20..-10 it misses the row 0..10, and
  // starting at x = 5 it overlaps "b" at 5..10.
  const struct Case {
    const char* name;
    TextSpan span;
    Rect covered;
  } cases[] = {
      {"picture above the line", gapped_span(), {15, -20, 25, -10}},
      {"spaces from the source", source_spaces, kBetweenWords},
      {"a tab in the gap", with_tab, kBetweenWords},
      {"indices not increasing", unordered, kBetweenWords},
      {"left glyph ends right of the right one", overlapping, kBetweenWords},
      {"picture reaching into a word", gapped_span(), {5, 2, 25, 8}},
  };
  for (const Case& c : cases) {
    auto texts = repaired(c.span, c.covered);
    // One span of seven characters means that nothing was cut and no space was dropped.
    ASSERT_EQ(texts.size(), 1u) << c.name;
    EXPECT_EQ(texts[0].size(), 7u) << c.name;
  }
}

TEST(SpaceTabsTest, WordStartingItsOwnSpanIsMarkedInPlace) {
  TextSpan ab = gapped_span();
  TextSpan cd = ab;
  // The five characters kept are "ab" and the three spaces, and "cd" becomes a span of its own.
  // The gap therefore ends at a span boundary, and there is nothing left to cut off.
  ab.chars.resize(5);
  cd.chars.erase(cd.chars.begin(), cd.chars.begin() + 5);
  cd.tab_count = 3;
  Page page;
  page.objects.push_back(paragraph_object(line_of({ab, cd})));
  // The cover here is the box of a path group instead of a picture object.
  page.path_groups.push_back({});
  page.path_groups.back().bbox = kBetweenWords;
  TextParser::restore_docx_generated_space_tabs(page);
  const TextLine& line = page.objects[0].get_text()->lines[0];
  ASSERT_EQ(span_texts(line), (std::vector<std::u32string>{U"ab", U"cd"}));
  EXPECT_TRUE(line.spans[1].is_split_piece);
  // A count that is already there survives; it isn't reset to 1.
  EXPECT_EQ(line.spans[1].tab_count, 3);
}

TEST(SpaceTabsTest, EveryTextHolderAndCoveringSourceIsVisited) {
  // The same line is placed in a header paragraph, a body list, a footer catalogue and a table
  // cell in a section column. Every lambda reads l.rect before it moves the line away.
  const std::function<void(Page&, TextLine)> holders[] = {
      [](Page& p, TextLine l) { p.header_objects.push_back(paragraph_object(std::move(l))); },
      [](Page& p, TextLine l) {
        PageObject list(ObjectType::kOrderedList, l.rect, 1.0f, 0);
        list.get_list()->item_objects.resize(1);
        list.get_list()->item_objects[0].lines.push_back(std::move(l));
        p.objects.push_back(std::move(list));
      },
      [](Page& p, TextLine l) {
        PageObject toc(ObjectType::kCatalogue, l.rect, 1.0f, 0);
        toc.get_catalogue()->entries.resize(1);
        toc.get_catalogue()->entries[0].text.lines.push_back(std::move(l));
        p.footer_objects.push_back(std::move(toc));
      },
      [](Page& p, TextLine l) {
        PageObject table(ObjectType::kStandardTable, l.rect, 1.0f, 0);
        table.get_table()->cell_texts.resize(1, std::vector<nimbel::common::TextObject>(1));
        table.get_table()->cell_texts[0][0].lines.push_back(std::move(l));
        p.sections.resize(1);
        p.sections[0].columns.resize(1);
        p.sections[0].columns[0].objects.push_back(std::move(table));
      },
  };
  const std::function<void(Page&)> coverings[] = {
      [](Page& p) {
        p.images.emplace_back();
        p.images.back().rect = kBetweenWords;
      },
      [](Page& p) {
        p.fat_objects.resize(1);
        p.fat_objects[0].members.push_back(image_object(kBetweenWords));
      },
  };
  for (std::size_t h = 0; h < std::size(holders); ++h) {
    for (std::size_t c = 0; c < std::size(coverings); ++c) {
      Page page;
      holders[h](page, line_of({gapped_span()}));
      coverings[c](page);
      TextParser::restore_docx_generated_space_tabs(page);
      int tabbed = 0;
      // Getters that return null are skipped, so one lambda serves all four holders. The covers go
      // into images and fat_objects, which are not counted, so element 0 exists wherever a getter
      // succeeds.
      const auto count = [&tabbed](std::vector<PageObject>& objects) {
        for (PageObject& o : objects) {
          std::vector<const TextLine*> lines;
          if (auto* t = o.get_text()) lines.push_back(&t->lines[0]);
          if (auto* l = o.get_list()) lines.push_back(&l->item_objects[0].lines[0]);
          if (auto* t = o.get_catalogue()) lines.push_back(&t->entries[0].text.lines[0]);
          if (auto* t = o.get_table()) lines.push_back(&t->cell_texts[0][0].lines[0]);
          for (const TextLine* line : lines) tabbed += line->spans.size() == 2 ? 1 : 0;
        }
      };
      count(page.objects);
      count(page.header_objects);
      count(page.footer_objects);
      if (!page.sections.empty()) count(page.sections[0].columns[0].objects);
      // There is one line per page, so a sum of 1 over body, header, footer and section column
      // means it was cut in two wherever it was placed.
      EXPECT_EQ(tabbed, 1) << "holder " << h << ", covering " << c;
    }
  }
}

TEST(SpaceTabsTest, PageWithoutPicturesIsUntouched) {
  Page page;
  page.objects.push_back(paragraph_object(line_of({gapped_span()})));
  TextParser::restore_docx_generated_space_tabs(page);
  EXPECT_EQ(page.objects[0].get_text()->lines[0].spans[0].chars.size(), 7u);
}

}  // namespace
}  // namespace morvent::core::space_tabs
