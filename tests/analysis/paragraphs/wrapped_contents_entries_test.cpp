/*
 * Builds small pages by hand and checks that a contents entry whose title wraps over two lines is
 * put back together. The helpers place text on numbered rows and pack the lines into catalogue
 * entries or a paragraph. The page then goes to join_wrapped_entries, which changes it in place,
 * so the tests read their results from the same page. The second test puts single pairs of lines
 * to continues_title, the yes-or-no question of whether an upper line runs on into the entry line
 * below it.
 */
#include "analysis/paragraphs/wrapped_contents_entries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/paragraphs/paragraph_builders.h"

namespace morvent::core::wrapped_contents_entries {
namespace {

using nimbel::common::CatalogueObject;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::TextLine;
using testing::line_of;
using testing::text_span;

// Rows 12 points apart, glyphs 10 high and 5 wide; entries end their labels at 515.
constexpr float kRowPitch = 12.0f;
// Tops grow downwards and a negative row is allowed: row -1 starts at -12, two rows above row 1.
float row_top(int row) { return kRowPitch * static_cast<float>(row); }

TextLine line_at(const std::u32string& text, int row, float left, float width = 5.0f) {
  return line_of({text_span(text, left, row_top(row), 10, width)});
}

// "maxLength=None)" on `row` from 100, its label "92" ending at 515.
TextLine tail_line(int row) {
  return line_of({text_span(U"maxLength=None)", 100, row_top(row), 10, 5), text_span(U"92", 505, row_top(row), 10, 5)});
}

// A head line from 90 to 450.
TextLine head_line(int row) { return line_at(U"9.1 Preformatted(text, style,", row, 90, 360.0f / 29.0f); }

// An empty page string stands for an entry without a label and gives page number -1; other strings
// must start with a number, since std::stoi throws otherwise. The rectangle is read from the line
// before the line is moved away.
CatalogueObject::CatalogueBody entry_of(TextLine line, const std::wstring& title, const std::wstring& page) {
  CatalogueObject::CatalogueBody entry;
  entry.title = title;
  entry.page_text = page;
  entry.page_number = page.empty() ? -1 : std::stoi(page);
  entry.text.rect = line.rect;
  entry.text.lines.push_back(std::move(line));
  return entry;
}

// The union of the entry boxes is taken before the entries are moved, and the object copies that
// box before the catalogue itself is moved into it.
PageObject contents_of(std::vector<CatalogueObject::CatalogueBody> entries) {
  CatalogueObject catalogue;
  for (const auto& entry : entries) catalogue.rect.union_rect(entry.text.rect, false);
  catalogue.entries = std::move(entries);
  PageObject object(ObjectType::kCatalogue, catalogue.rect, 1.0f, 0);
  *object.get_catalogue() = std::move(catalogue);
  return object;
}

PageObject paragraph_of_lines(std::vector<TextLine> lines) {
  PageObject object(ObjectType::kParagraph, {}, 1.0f, 0);
  *object.get_text() = testing::paragraph_of(std::move(lines));
  object.rect = object.get_text()->rect;
  return object;
}

TEST(WrappedContentsEntriesTest, AnEntryTakesTheTitleLineAboveIt) {
  Page page;
  page.objects.push_back(contents_of({entry_of(head_line(0), L"", L""),
                                      entry_of(tail_line(1), L"maxLength=None)", L"92")}));
  WrappedContentsEntries::join_wrapped_entries(page);
  const CatalogueObject& contents = *page.objects.front().get_catalogue();
  ASSERT_EQ(contents.entries.size(), 1u);
  EXPECT_EQ(contents.entries.front().title, L"9.1 Preformatted(text, style, maxLength=None)");
  EXPECT_EQ(contents.entries.front().text.lines.size(), 2u);
  EXPECT_FLOAT_EQ(contents.entries.front().text.rect.left, 90.0f);

  // Here the title's first line is the last line of a paragraph in front of the contents. The join
  // has to take it out of one object and put it into another, so both boxes change: the paragraph
  // shrinks to end at 10 and the contents grow up to start at 12.
  Page across;
  across.objects.push_back(paragraph_of_lines({line_at(U"Lead text", 0, 72), head_line(1)}));
  across.objects.push_back(contents_of({entry_of(tail_line(2), L"maxLength=None)", L"92")}));
  WrappedContentsEntries::join_wrapped_entries(across);
  ASSERT_EQ(across.objects.size(), 2u);
  EXPECT_EQ(across.objects[0].get_text()->lines.size(), 1u) << "the paragraph keeps its other line";
  EXPECT_FLOAT_EQ(across.objects[0].rect.bottom, row_top(0) + 10.0f);
  const CatalogueObject& joined = *across.objects[1].get_catalogue();
  EXPECT_EQ(joined.entries.front().text.lines.size(), 2u);
  EXPECT_FLOAT_EQ(across.objects[1].rect.top, row_top(1));
}

TEST(WrappedContentsEntriesTest, OnlyAWrappedTitleLineContinues) {
  // Each line is tried against the tail on row 1, which starts at 100 and has its label end at
  // 515. The larger heading and the dotted entry also run from 90 to 450 like the accepted line
  // (32 glyphs of 11.25 and 20 of 18), so width cannot be what rejects them. The line with 91 at
  // its end has 25 glyphs of 17 and reaches 90 + 425 = 515.
  const struct Case {
    const char* name;
    TextLine head;
    bool continues;
  } cases[] = {
      {"wrapped title line", head_line(0), true},
      {"short heading", line_at(U"Contents", 0, 90), false},
      {"larger heading", line_of({text_span(U"Chapter 9 Other Useful Flowables", 90, -4, 14, 11.25f)}), false},
      {"line that runs to the label edge", line_at(U"8.3 DocPara(self, expr)91", 0, 90, 17.0f), false},
      {"line two rows up", head_line(-1), false},
      {"line starting right of the entry", line_at(U"9.1 Preformatted(text, style,", 0, 120, 11.0f), false},
      {"dotted entry", line_at(U"1.1 Scope ........ 4", 0, 90, 18.0f), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WrappedContentsEntries::continues_title(c.head, tail_line(1)), c.continues) << c.name;
  }
}

}  // namespace
}  // namespace morvent::core::wrapped_contents_entries
