/*
 * Checks which sections of a page become flowing paragraphs for DOCX export and what those
 * paragraphs hold. Most tests build sections from columns of one-line paragraphs at chosen
 * coordinates, call materialize_docx_export_content, and then read export_state, flow_objects and
 * section_break_after from the sections. A section that does not qualify stays kUntouched. The
 * predicates for label text and short hanging sections are tested directly, and so is
 * normalize_docx_export_sections, which can merge a section into the one above it.
 */
#include "analysis/page_layout/docx/docx_export_content.h"

#include <gtest/gtest.h>

#include "analysis/page_layout/docx/docx_flow_builders.h"

namespace morvent::core::docx_export_content {
namespace {

using nimbel::common::Column;
using nimbel::common::LevelNumFmt;
using nimbel::common::ListObject;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::Section;
using nimbel::common::SectionExportState;
using nimbel::common::TextLineSpacingType;
using nimbel::common::TextObject;
using testing::docx_flow::line_of;
using testing::docx_flow::paragraph;
using testing::docx_flow::run_at;
using testing::docx_flow::text_object;

// A one-line paragraph of `text` from x on the baseline, 10 pt.
PageObject line_object(const std::string& text, float x, float baseline) {
  return text_object(paragraph({line_of({run_at(text, x, baseline, 10)})}, TextLineSpacingType::kExact, 12));
}

// The count and the joined rectangle are taken before the columns are moved into the section,
// because the vector must not be read after that.
Section section_of(std::vector<Column> columns) {
  Section section;
  section.section_value = static_cast<int32_t>(columns.size());
  for (const Column& column : columns) section.rect.union_rect(column.rect, false);
  section.columns = std::move(columns);
  return section;
}

// Takes the rectangle as given and does not derive it from the objects, so a column can be wider
// than its text.
Column column_of(Rect rect, std::vector<PageObject> objects) {
  Column column;
  column.rect = rect;
  column.objects = std::move(objects);
  return column;
}

// Numbered labels in a left column of `label_width` beside their paragraphs in a 300 pt column.
Section hanging_section(float label_width, int labels, int texts, float top = 100) {
  // Row i has its baseline at top + 8 + 20 i in both columns, which puts label i level with text
  // i. A label width of 40 gives columns at 72..112 and 122..422, with a 10 pt gap between them.
  std::vector<PageObject> left;
  std::vector<PageObject> right;
  for (int i = 0; i < labels; ++i) left.push_back(line_object(std::to_string(i + 1) + ".", 72, top + 8 + 20.0f * static_cast<float>(i)));
  for (int i = 0; i < texts; ++i) right.push_back(line_object("Clause text", 72 + label_width + 10, top + 8 + 20.0f * static_cast<float>(i)));
  // The longer column sets the height, and both columns get the same bottom.
  const float bottom = top + 20.0f * static_cast<float>(std::max(labels, texts));
  return section_of({column_of({72, top, 72 + label_width, bottom}, std::move(left)),
                     column_of({72 + label_width + 10, top, 382 + label_width, bottom}, std::move(right))});
}

// At least one letter or digit is needed, and brackets and full stops may surround it. A colon is
// not accepted, even after a letter.
TEST(DocxExportContentTest, LabelTextIsLettersAndDigitsOfAnyScript) {
  struct Case {
    const char* name;
    const char* text;
    bool label;
  };
  const Case cases[] = {
      {"latin", "(a)", true},          {"number", "12.", true},
      {"cyrillic", "\xD0\xB1)", true},  // б)
      {"greek", "\xCE\xB2.", true},     // β.
      {"cjk", "\xE4\xB8\x80", true},    // 一
      {"bullet", "\xE2\x80\xA2", false}, {"only punctuation", "().", false}, {"a colon", "a:", false},
  };
  for (const Case& c : cases) {
    // Only the text of the run is replaced, so the cases differ in nothing but the string that is
    // judged.
    auto span = run_at("x", 72, 100, 10);
    span.text = c.text;
    EXPECT_EQ(is_docx_label_text(paragraph({line_of({span})}, TextLineSpacingType::kExact, 12)), c.label) << c.name;
  }
}

// A label column may be at most 0.45 of the text column, here 0.45 x 300 = 135 pt, so 40 passes
// and 150 does not. The labels must match the texts in number, except that a single label may
// stand beside several paragraphs.
TEST(DocxExportContentTest, ShortHangingSections) {
  EXPECT_TRUE(can_make_docx_short_hanging_section(hanging_section(40, 3, 3)));
  EXPECT_TRUE(can_make_docx_short_hanging_section(hanging_section(40, 1, 3)));
  EXPECT_FALSE(can_make_docx_short_hanging_section(hanging_section(150, 3, 3)));  // over 0.45 of 300
  EXPECT_FALSE(can_make_docx_short_hanging_section(hanging_section(40, 2, 3)));   // counts differ
  // The ideograph counts as label text in the test above but makes no hanging section here, so one
  // check cannot stand in for the other.
  for (const char* label : {"\xE4\xB8\x80", "\xE2\x96\xA0"}) {  // a CJK ideograph, a black square
    Section section = hanging_section(40, 1, 1);
    section.columns[0].objects.front().get_text()->lines.front().spans.front().text = label;
    EXPECT_FALSE(can_make_docx_short_hanging_section(section)) << label;
  }
}

TEST(DocxExportContentTest, ALabelColumnBecomesHangingParagraphs) {
  Page page;
  // Equals the x of the labels, so the indents and tab stops expected below are distances from x
  // 72.
  page.left_margin = 72;
  page.sections.push_back(hanging_section(40, 3, 3));
  // Asked before the page is changed, while the section still has its columns as the only form of
  // its content.
  ASSERT_TRUE(docx_page_requires_flow_materialization(page));
  materialize_docx_export_content(page);
  const Section& section = page.sections.front();
  ASSERT_EQ(section.export_state, SectionExportState::kMaterialized);
  // Three labels and three texts are paired row by row into three paragraphs.
  ASSERT_EQ(section.flow_objects.size(), 3u);
  const TextObject* first = section.flow_objects.front().get_text();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->lines.front().spans.size(), 2u);  // the label, then its text after a tab
  EXPECT_EQ(first->lines.front().spans[0].text, "1.");
  EXPECT_EQ(first->lines.front().spans[1].tab_count, 1);
  // The text starts at 72 + 40 + 10 = 122 and the label at 72. The tab stop lies at the same
  // distance, so the tab after the label lands where the wrapped lines begin.
  EXPECT_FLOAT_EQ(first->hanging_indent, 50.0f);  // the label hangs 50 pt before its text
  EXPECT_EQ(first->tab_stops, (std::set<float>{50}));
  // No section follows on the page, so there is nothing to separate with a break.
  EXPECT_FALSE(section.section_break_after);
  // A second call changes nothing.
  materialize_docx_export_content(page);
  EXPECT_EQ(page.sections.front().flow_objects.size(), 3u);
}

// Sections 0 and 2 are alike and differ only in what follows them, which is what decides the
// break. The section with two columns holds running text and no labels, so it keeps its columns
// and needs a break before it.
TEST(DocxExportContentTest, ASectionBreakFollowsOnlyWhenColumnsComeNext) {
  const auto two_columns = [] {
    return section_of({column_of({72, 400, 280, 500}, {line_object("left column text", 72, 410), line_object("more", 72, 430)}),
                       column_of({300, 400, 540, 500}, {line_object("right column text", 300, 410)})});
  };
  Page page;
  page.left_margin = 72;
  page.sections.push_back(hanging_section(40, 2, 2));
  page.sections.push_back(two_columns());
  // The explicit top of 600 keeps the sections in order down the page.
  page.sections.push_back(hanging_section(40, 2, 2, 600));
  page.sections.push_back(section_of({column_of({72, 700, 540, 720}, {line_object("closing words", 72, 710)})}));
  materialize_docx_export_content(page);
  ASSERT_EQ(page.sections[0].export_state, SectionExportState::kMaterialized);
  EXPECT_TRUE(page.sections[0].section_break_after);   // two columns follow
  EXPECT_EQ(page.sections[1].export_state, SectionExportState::kUntouched);
  ASSERT_EQ(page.sections[2].export_state, SectionExportState::kMaterialized);
  EXPECT_FALSE(page.sections[2].section_break_after);  // one column follows
}

// The middle section has no labels, yet it is materialized as well, and its one paragraph becomes
// its one flow object. The sections lie at 100..140, 150..170 and 200..240.
TEST(DocxExportContentTest, AOneColumnSectionBetweenHangingSectionsFlowsWithThem) {
  Page page;
  page.left_margin = 72;
  page.sections.push_back(hanging_section(40, 2, 2));
  page.sections.push_back(section_of({column_of({72, 150, 540, 170}, {line_object("between the clauses", 72, 160)})}));
  page.sections.push_back(hanging_section(40, 2, 2, 200));
  materialize_docx_export_content(page);
  for (const Section& section : page.sections) EXPECT_EQ(section.export_state, SectionExportState::kMaterialized);
  EXPECT_EQ(page.sections[1].flow_objects.size(), 1u);
}

TEST(DocxExportContentTest, ContinuationParagraphsJoinTheHangingSectionAbove) {
  // One label beside one paragraph whose 10 pt lines end at y 500 (its box: 490 to 500).
  const auto page_with = [](float next_top) {
    Page page;
    Section hanging = section_of({column_of({72, 490, 112, 500}, {line_object("1.", 72, 498)}),
                                  column_of({122, 490, 422, 500}, {line_object("Clause text", 122, 498)})});
    // The box is set by hand so that the gap to the next paragraph is exact: 511 - 500 = 11.
    hanging.columns[1].objects.front().rect = {122, 490, 422, 500};
    page.sections.push_back(std::move(hanging));
    // Starts at x 122 like the clause text, not at the label's 72, although the column of its
    // section begins at 72.
    PageObject next = line_object("continued", 122, next_top + 8);
    next.rect = {122, next_top, 422, next_top + 10};
    page.sections.push_back(section_of({column_of({72, next_top, 540, next_top + 10}, {std::move(next)})}));
    return page;
  };
  Page near = page_with(511);  // 11 pt below, within 1.2 x 10 pt
  normalize_docx_export_sections(near);
  ASSERT_EQ(near.sections.size(), 1u);  // the emptied section goes
  // The paragraph joins the text column, after the clause it continues, and not the label column.
  EXPECT_EQ(near.sections.front().columns[1].objects.size(), 2u);
  Page far = page_with(513);
  normalize_docx_export_sections(far);
  // The gap is now 513 - 500 = 13, over the limit of 12, so both sections remain.
  EXPECT_EQ(far.sections.size(), 2u);
}

// The columns hold one text each on a common baseline, like a chapter title and its page number.
// Such a row is joined into one line even though the left text is no label.
TEST(DocxExportContentTest, OneRowOfTextsInColumnsIsOneTabbedParagraph) {
  const auto row_page = [](float right_baseline) {
    Page page;
    page.left_margin = 72;
    page.sections.push_back(section_of({column_of({72, 100, 400, 112}, {line_object("Chapter 2 Graphics", 72, 110)}),
                                        column_of({480, 100, 540, 112}, {line_object("11", 500, right_baseline)})}));
    return page;
  };
  Page row = row_page(110);
  materialize_docx_export_content(row);
  ASSERT_EQ(row.sections.front().export_state, SectionExportState::kMaterialized);
  ASSERT_EQ(row.sections.front().flow_objects.size(), 1u);
  const TextObject& text = *row.sections.front().flow_objects.front().get_text();
  ASSERT_EQ(text.lines.front().spans.size(), 2u);
  EXPECT_EQ(text.lines.front().spans[1].tab_count, 1);
  // The page number starts at 500, which is 500 - 72 = 428 from the left margin.
  EXPECT_EQ(text.tab_stops, (std::set<float>{428}));
  // With baselines at 110 and 140 the texts share no row, and joining them would put the number
  // beside the wrong line.
  Page apart = row_page(140);  // the page number a row lower
  materialize_docx_export_content(apart);
  EXPECT_EQ(apart.sections.front().export_state, SectionExportState::kUntouched);
}

TEST(DocxExportContentTest, AWordNumberedOneItemListLeadsWithItsMarker) {
  // The marker reads "First" in both rounds, so the number format alone decides the result.
  for (const LevelNumFmt format : {LevelNumFmt::kOrdinalText, LevelNumFmt::kDecimal}) {
    Page page;
    PageObject list_object(nimbel::common::ObjectType::kOrderedList, {72, 100, 540, 112}, 1.0f, 1);
    auto list = std::make_unique<ListObject>();
    list->items.emplace_back().num_fmt = format;
    list->marker_objects.push_back(paragraph({line_of({run_at("First", 72, 110, 10)})}, TextLineSpacingType::kExact, 12));
    list->item_objects.push_back(paragraph({line_of({run_at("item", 110, 110, 10)})}, TextLineSpacingType::kExact, 12));
    list_object.payload = std::move(list);
    page.sections.push_back(section_of({column_of({72, 100, 540, 112}, {std::move(list_object)})}));
    page.sections.back().section_value = 1;
    materialize_docx_export_content(page);
    // Read from the list in its column: the marker is added to the item body there, not only in a
    // flow copy.
    const auto& body = page.sections.front().columns.front().objects.front().get_list()->item_objects.front();
    const bool prefixed = format == LevelNumFmt::kOrdinalText;
    // Two spans are the marker and the item's own text. A decimal list keeps its body as it was.
    EXPECT_EQ(body.lines.front().spans.size(), prefixed ? 2u : 1u) << static_cast<int>(format);
  }
}

}  // namespace
}  // namespace morvent::core::docx_export_content
