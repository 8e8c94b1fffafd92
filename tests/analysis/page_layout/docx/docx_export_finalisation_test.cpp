/*
 * Checks what the finalisation pass for DOCX export does to indents, spacing, overlays, list
 * items, contents entries and the footer distance. Most tests build paragraphs with `indented`,
 * put them into a Page and run PageLayout::finalize_docx_export_layout, which edits that page in
 * place. The page holds its own copies, so results are read back from the page and not from the
 * objects it was built from. ContentsEntries calls the catalogue pass directly instead, with
 * blocks that point at catalogues and spacers the test owns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "analysis/page_layout/docx/docx_flow_builders.h"
#include "analysis/page_layout/page_layout.h"
#include "analysis/page_layout/page_layout_passes.h"
#include "model/page.h"

namespace morvent::core::docx_export_finalisation {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::TextLineSpacingType;
using nimbel::common::TextObject;
using testing::docx_flow::freeze;
using testing::docx_flow::line_of;
using testing::docx_flow::paragraph;
using testing::docx_flow::run_at;
using testing::docx_flow::text_object;

// Filled by position in the tests, so the order of the fields matters: {kLeft, 10, 4, -18, 2}
// means left 10, right 4, first line -18 and two lines. Swapping two of the floats would still
// compile and quietly change the cases.
struct Indents {
  AlignmentType alignment = AlignmentType::kLeft;
  float left = 0.0f;
  float right = 0.0f;
  float first_line = 0.0f;
  // The count picks the rule that applies: one centred line loses its indents, while the two
  // centred lines of PositionedParagraphs keep a left indent of 20.
  int lines = 1;
};

TextObject indented(const Indents& in) {
  std::vector<nimbel::common::TextLine> lines;
  // The 14 pt step matches the exact spacing set below. Each line is 12 pt wide and high; the
  // first box runs from x 10 to 22 and from y 90.4 to 102.4.
  for (int i = 0; i < in.lines; ++i) lines.push_back(line_of({run_at("ab", 10, 100.0f + 14.0f * i, 12)}));
  TextObject text = paragraph(std::move(lines), TextLineSpacingType::kExact, 14);
  text.horizontal_alignment = in.alignment;
  text.left_indent = in.left;
  text.right_indent = in.right;
  text.first_line_indent = in.first_line;
  return text;
}

// The paragraph after the page pass, as the page's only body object.
TextObject finalized(TextObject text) {
  // The text arrives by value and moves into a local page, so the caller's paragraph stays
  // unchanged and can serve again; the result has to be copied out before the page goes away.
  Page page;
  page.objects.push_back(text_object(std::move(text)));
  PageLayout::finalize_docx_export_layout(page);
  return *page.objects[0].get_text();
}

// A single line keeps only the indent on the side it is aligned to, and a centred one keeps
// neither. The exceptions are a negative right indent, which gives the line more room, and a
// right-aligned line with tabs.
TEST(DocxExportFinalisationTest, ParagraphIndents) {
  // A tab is measured from the left, so this line keeps its left indent of 30, where the same line
  // without a tab drops to 0.
  TextObject tabbed = indented({AlignmentType::kRight, 30, 0});
  tabbed.lines[0].spans[0].is_split_piece = true;  // written after a tab
  // A tab stop on the paragraph has the same effect as a split piece, even though no run here
  // follows a tab.
  TextObject tab_stop = indented({AlignmentType::kRight, 30, 0});
  tab_stop.tab_stops.insert(72.0f);
  struct Case {
    const char* name;
    TextObject text;
    float left, right;
  };
  // The first line at -18 moves the left indent out by the same amount, 10 + 18 = 28. That case
  // has two lines, so its right indent of 4 survives, unlike the 20 of the one-line left case.
  const Case cases[] = {
      {"one-line centred", indented({AlignmentType::kCenter, 36, 18}), 0, 0},
      {"one-line right-aligned", indented({AlignmentType::kRight, 30, 6}), 0, 6},
      {"one-line right-aligned after a tab", tabbed, 30, 0},
      {"one-line right-aligned with a tab stop", tab_stop, 30, 0},
      {"one-line left", indented({AlignmentType::kLeft, 0, 20}), 0, 0},
      {"one-line left with a negative right", indented({AlignmentType::kLeft, 0, -5}), 0, -5},
      {"negative first line widens the left", indented({AlignmentType::kLeft, 10, 4, -18, 2}), 28, 4},
      {"several right-aligned lines", indented({AlignmentType::kRight, 30, 4, 0, 2}), 0, 4},
  };
  for (const auto& c : cases) {
    const TextObject out = finalized(c.text);
    EXPECT_FLOAT_EQ(out.left_indent, c.left) << c.name;
    EXPECT_FLOAT_EQ(out.right_indent, c.right) << c.name;
  }
  // A hanging indent widens the left in the same way as a negative first line: 10 + 15 = 25.
  TextObject hanging = indented({AlignmentType::kJustify, 10, 0, 0, 2});
  hanging.hanging_indent = 15;
  EXPECT_FLOAT_EQ(finalized(hanging).left_indent, 25);
}

// Spacing ends up in whole twips, twentieths of a point: 3.33 pt becomes 67 / 20 = 3.35 pt. A
// negative space is raised to 0.
TEST(DocxExportFinalisationTest, SpacingAndTextBoxOverlays) {
  TextObject text = indented({});
  text.space_before = 3.33f;  // 66.6 twips: 67
  text.space_after = -2;
  // Whatever this raw value stands for, the paragraph has to leave the pass as kExact with its 14
  // pt untouched.
  text.line_spacing_type = static_cast<TextLineSpacingType>(3);
  nimbel::common::TextInlineOverlay box;
  box.kind = 1;
  // The box is 8 pt high but holds 10 pt text. It grows to 1.15 times the font size, 11.5 pt, with
  // its top fixed, so the bottom moves from 58 to 50 + 11.5 = 61.5.
  box.rect = {10, 50, 30, 58};
  box.style.font_size = 10;
  // A copy that differs in kind alone, so a different outcome can only come from the kind.
  nimbel::common::TextInlineOverlay fraction = box;
  fraction.kind = 2;
  text.lines[0].spans[0].overlays = {box, fraction};

  const TextObject out = finalized(text);
  EXPECT_FLOAT_EQ(out.space_before, 3.35f);
  EXPECT_EQ(out.space_after, 0.0f);
  EXPECT_EQ(out.line_spacing_type, TextLineSpacingType::kExact);
  EXPECT_FLOAT_EQ(out.line_spacing, 14);
  const auto& overlays = out.lines[0].spans[0].overlays;
  EXPECT_FLOAT_EQ(overlays[0].rect.bottom, 61.5f);
  EXPECT_FLOAT_EQ(overlays[0].style.line_height, 11.5f);
  EXPECT_EQ(overlays[1].rect.bottom, 58.0f) << "only text boxes grow";
}

// Plants the same one-line centred paragraph in each container. Its indents of 36 and 18 become 0
// only if the pass reaches it, so a container that is skipped shows up as a nonzero indent.
TEST(DocxExportFinalisationTest, VisitsEveryParagraphOfThePage) {
  const TextObject centred = indented({AlignmentType::kCenter, 36, 18});
  PageObject list = testing::docx_flow::list_object({0, 0, 100, 100});
  list.get_list()->body = centred;
  list.get_list()->marker_objects = {centred};
  list.get_list()->item_objects = {centred};
  list.get_list()->item_groups = {{centred}};
  PageObject table(ObjectType::kStandardTable, {0, 0, 100, 100}, 1.0f, 1);
  table.get_table()->cell_texts = {{centred, centred}};
  PageObject catalogue(ObjectType::kCatalogue, {0, 0, 100, 100}, 1.0f, 1);
  catalogue.get_catalogue()->heading = centred;
  catalogue.get_catalogue()->entries.resize(1);
  catalogue.get_catalogue()->entries[0].text = centred;

  Page page;
  page.sections.resize(1);
  page.sections[0].columns.resize(1);
  page.sections[0].columns[0].objects = {list, table, catalogue};
  page.fat_objects.resize(1);
  page.fat_objects[0].members = {text_object(centred)};
  page.header_objects = {text_object(centred)};
  page.footer_objects = {text_object(centred)};
  PageLayout::finalize_docx_export_layout(page);

  // The pointers are taken after the pass has run and the page is not changed afterwards, so they
  // stay valid for the checks.
  std::vector<const TextObject*> visited;
  const auto* l = page.sections[0].columns[0].objects[0].get_list();
  visited = {&l->body, &l->marker_objects[0], &l->item_objects[0], &l->item_groups[0][0]};
  for (const auto& cell : page.sections[0].columns[0].objects[1].get_table()->cell_texts[0]) visited.push_back(&cell);
  const auto* c = page.sections[0].columns[0].objects[2].get_catalogue();
  visited.push_back(&c->heading);
  visited.push_back(&c->entries[0].text);
  visited.push_back(page.fat_objects[0].members[0].get_text());
  visited.push_back(page.header_objects[0].get_text());
  visited.push_back(page.footer_objects[0].get_text());
  // The index in a failure follows the order of collection: 0 to 3 are the list's body, marker,
  // item and group, 4 and 5 the cells, 6 and 7 the catalogue, 8 the fat object's member, 9 the
  // header and 10 the footer.
  for (std::size_t i = 0; i < visited.size(); ++i) {
    EXPECT_EQ(visited[i]->left_indent, 0.0f) << "paragraph " << i;
    EXPECT_EQ(visited[i]->right_indent, 0.0f) << "paragraph " << i;
  }
}

// Rotated or mostly vertical text is placed, not flowed: it loses its spaces and indents, and
// vertical text is written without line spacing, indents or tab stops, left aligned and trimmed.
TEST(DocxExportFinalisationTest, PositionedParagraphs) {
  // Two lines are needed here: a single centred line would lose its indents anyway, and the loss
  // could not be put down to the positioning. The text gets whitespace at both ends to show
  // whether it is trimmed.
  const auto spaced = [](float rotation, bool vertical) {
    TextObject text = indented({AlignmentType::kCenter, 20, 10, 0, 2});
    text.lines[0].spans[0].text = " \tab\n";
    text.rotation = rotation;
    text.lines[0].horizontal = text.lines[1].horizontal = !vertical;
    text.space_before = 6;
    text.space_after = 4;
    return text;
  };
  // `before` also settles the expected space after, 0 when it is 0 and otherwise the original 4.
  // `omitted` stands for the three suppress flags and for the trimming together.
  struct Case {
    const char* name;
    TextObject text;
    float before, left;
    bool omitted;
    AlignmentType alignment;
  };
  // Rotation alone removes spaces and indents but leaves the alignment and the whitespace; only
  // the vertical case also turns left and becomes "ab".
  const Case cases[] = {
      {"horizontal body text flows", spaced(0, false), 6, 20, false, AlignmentType::kCenter},
      {"rotated body text", spaced(0.5f, false), 0, 0, false, AlignmentType::kCenter},
      {"vertical body text", spaced(0, true), 0, 0, true, AlignmentType::kLeft},
  };
  for (const auto& c : cases) {
    const TextObject out = finalized(c.text);
    EXPECT_FLOAT_EQ(out.space_before, c.before) << c.name;
    EXPECT_FLOAT_EQ(out.space_after, c.before == 0 ? 0 : 4) << c.name;
    EXPECT_FLOAT_EQ(out.left_indent, c.left) << c.name;
    EXPECT_EQ(out.suppress_spacing && out.suppress_indents && out.suppress_tabs, c.omitted) << c.name;
    EXPECT_EQ(out.horizontal_alignment, c.alignment) << c.name;
    EXPECT_EQ(out.lines[0].spans[0].text, c.omitted ? "ab" : " \tab\n") << c.name;
  }

  // The header text is horizontal and unrotated, the same input that keeps 6 and 20 in the body,
  // yet it counts as placed because of where it stands.
  Page page;
  page.header_objects.push_back(text_object(spaced(0, false)));
  page.fat_objects.resize(1);
  page.fat_objects[0].group_value = 0;  // members placed one by one
  // The paragraph's own left indent of 20 is dropped and the hanging 9 is then all that is left,
  // so the result is 9 and not 29.
  TextObject hanging = spaced(0, false);
  hanging.hanging_indent = 9;
  page.fat_objects[0].members.push_back(text_object(hanging));
  PageLayout::finalize_docx_export_layout(page);
  const TextObject& header = *page.header_objects[0].get_text();
  EXPECT_FLOAT_EQ(header.space_before, 0);
  EXPECT_FLOAT_EQ(header.left_indent, 0);
  const TextObject& member = *page.fat_objects[0].members[0].get_text();
  EXPECT_FLOAT_EQ(member.space_before, 0);
  EXPECT_FLOAT_EQ(member.left_indent, 9) << "frame text keeps its hanging indent";
}

// A recognised page image full of paths runs to the bottom edge; its footer still sits where
// the margin it had puts it.
TEST(DocxExportFinalisationTest, BottomlessPageKeepsItsFooterDistance) {
  Page page;
  page.page_height = 842;
  page.top_margin = 72;
  page.bottom_margin = 36;
  // Both flags are set, as the rule is about a recognised page that also has too many paths.
  page.is_ocr_page = page.has_too_many_paths = true;
  PageLayout::finalize_docx_export_layout(page);
  // The margin ends at 0, so the footer distance below has to come from the 36 pt the page had
  // before. Clearing the margin first would lose that value.
  EXPECT_FLOAT_EQ(page.bottom_margin, 0);
  ASSERT_TRUE(page.footer_distance);
  EXPECT_NEAR(*page.footer_distance, 24.661417f, 1e-4f);
}

// The list layout gives numbered items Word's indents of their level (left at the text, the
// marker hanging before it); the export indent rule must not push them right by the hanging.
TEST(DocxExportFinalisationTest, ListItemsKeepTheirLevelIndents) {
  // Level 0 has its text at 23.5 and its marker 14 pt before it, at 9.5. Adding the hanging to the
  // left, as for a plain paragraph, would give 37.5.
  nimbel::common::ListLevelStyle measured;
  measured.layout_present = 1;
  measured.indent_left = 23.5f;
  measured.hanging = 14.0f;
  measured.tab_position = 23.5f;
  nimbel::common::ListLevelStyle outdented = measured;  // Word has no negative hanging indent
  outdented.indent_left = 10.0f;
  outdented.hanging = -8.0f;
  nimbel::common::ListLevelStyle unmeasured;  // nothing measured: the item keeps its own indents

  PageObject object = testing::docx_flow::list_object({0, 0, 300, 100});
  auto& list = *object.get_list();
  list.numbering.levels = {measured, outdented, unmeasured};
  struct Case {
    const char* name;
    nimbel::common::ListItemInfo record;
    TextObject item;
    float left, hanging, before;
    AlignmentType alignment;
  };
  // Already carries the left and hanging of level 0, so it shows that they are not added up a
  // second time. On level 1 the same item must take that level's 10 instead.
  TextObject as_laid_out = indented({AlignmentType::kLeft, 23.5f, -5});  // reaches past its box
  as_laid_out.hanging_indent = 14.0f;
  // With nothing measured on its level, the general rule applies and gives 9.5 + 14 = 23.5, the
  // same place for the text as on the measured level.
  TextObject by_its_marker = indented({AlignmentType::kLeft, 9.5f, 0});  // left at the marker
  by_its_marker.hanging_indent = 14.0f;
  TextObject centred = indented({AlignmentType::kCenter, 0, 0});
  TextObject marker_less = indented({AlignmentType::kLeft, 30, 0});
  nimbel::common::ListItemInfo level_0;
  level_0.level = 0;
  nimbel::common::ListItemInfo level_1;
  level_1.level = 1;
  nimbel::common::ListItemInfo level_2;
  level_2.level = 2;
  // The level comes from the length of the path, since no level is set; the list has styles for
  // levels 0 to 2 only, so the item keeps its own indents.
  nimbel::common::ListItemInfo four_deep;  // "1.1.1.1": level 3, past the last level
  four_deep.number_path = {1, 1, 1, 1};
  nimbel::common::ListItemInfo no_level;
  // An item with a level or a number path keeps its space before of 6 and is aligned left. The
  // last one has neither and behaves the other way round, losing the space before but keeping the
  // 4 after.
  const Case cases[] = {
      {"measured level", level_0, as_laid_out, 23.5f, 14, 6, AlignmentType::kLeft},
      {"negative hanging", level_1, as_laid_out, 10, 0, 6, AlignmentType::kLeft},
      {"unmeasured level keeps the rule's indent", level_2, by_its_marker, 23.5f, 14, 6, AlignmentType::kLeft},
      {"centred item aligns left", four_deep, centred, 0, 0, 6, AlignmentType::kLeft},
      {"marker-less item", no_level, marker_less, 30, 0, 0, AlignmentType::kLeft},
  };
  // `items` and `item_objects` run in parallel: the record at an index describes the paragraph at
  // the same index, so both grow together.
  for (const auto& c : cases) {
    list.items.push_back(c.record);
    list.item_objects.push_back(c.item);
    list.item_objects.back().space_before = 6;
    list.item_objects.back().space_after = 4;
  }
  // Ends up left aligned with a left indent of 0. The indent rule therefore has to see the right
  // alignment before it is replaced, or the 23.5 would remain.
  TextObject continuation = indented({AlignmentType::kRight, 23.5f, 0, 0, 2});
  continuation.space_before = 6;
  list.item_groups = {{continuation}};

  Page page;
  page.objects = {object};
  PageLayout::finalize_docx_export_layout(page);
  // `list` still refers to the object built above, which the page only copied, so the results are
  // read from the page.
  const auto& out = *page.objects[0].get_list();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const TextObject& item = out.item_objects[i];
    EXPECT_FLOAT_EQ(item.left_indent, cases[i].left) << cases[i].name;
    EXPECT_FLOAT_EQ(item.hanging_indent, cases[i].hanging) << cases[i].name;
    EXPECT_FLOAT_EQ(item.space_before, cases[i].before) << cases[i].name;
    EXPECT_EQ(item.horizontal_alignment, cases[i].alignment) << cases[i].name;
  }
  EXPECT_EQ(out.item_objects[0].tab_stops, std::set<float>{23.5f}) << "the level's tab";
  EXPECT_EQ(out.item_objects[0].space_after, 0.0f);
  EXPECT_FALSE(out.item_objects[1].has_hanging_indent) << "a hanging Word could not read";
  EXPECT_EQ(out.item_objects[0].right_indent, -5.0f) << "a text box's line must not wrap";
  EXPECT_EQ(out.item_objects[4].space_after, 4.0f) << "marker-less outside a frame";
  const TextObject& detached = out.item_groups[0][0];
  EXPECT_EQ(detached.space_before, 0.0f);
  EXPECT_EQ(detached.horizontal_alignment, AlignmentType::kLeft);
  EXPECT_EQ(detached.left_indent, 0.0f) << "several lines right-aligned: the rule drops the left";
}

// One contents entry of `lines` lines of 12 pt runs from x 40, the first on the baseline; 300 pt
// wide at indent 20, measured on exact 14 pt lines 6 pt below the entry before.
nimbel::common::CatalogueObject::CatalogueBody contents_entry(float baseline, int lines = 1) {
  std::vector<nimbel::common::TextLine> rows;
  for (int i = 0; i < lines; ++i) {
    nimbel::common::TextSpan run = run_at("entry", 40, baseline + 14.0f * static_cast<float>(i), 12);
    // The plan is frozen before the run is copied into its line; doing it later would leave the
    // line's copy without one.
    freeze(run);
    rows.push_back(line_of({run}));
  }
  nimbel::common::CatalogueObject::CatalogueBody entry;
  entry.page_text = L"7";
  entry.text = paragraph(std::move(rows), TextLineSpacingType::kExact, 14);
  // The right edge is 300 pt from the left, and with the indent of 20 this gives the shared label
  // stop: 300 + 20 = 320. It replaces the stops 150 and 250 set below.
  entry.text.rect.right = entry.text.rect.left + 300;
  entry.text.left_indent = 20;
  entry.text.horizontal_alignment = AlignmentType::kCenter;
  entry.text.space_before = 6;
  entry.text.space_after = 3;
  entry.text.tab_stops = {150, 250};
  return entry;
}

// Contents entries flow on exact lines spaced as their first lines are apart in the source, with
// the page labels on one stop; the first one keeps its ink where the flow put it when its
// exact line grows to the size of its runs. A block that follows another in the flow is spaced
// from the entry above as grown, its spacers counted and shrunk to the room; a block placed on
// its own keeps the flow's spacing.
TEST(DocxExportFinalisationTest, ContentsEntries) {
  using Entry = nimbel::common::CatalogueObject::CatalogueBody;
  Entry unmeasured = contents_entry(208);  // line box 12, grown to 16 below; runs of 12
  unmeasured.text.line_spacing = NAN;
  // Makes the line box 12 + 4 = 16 pt high, which becomes the exact spacing as NAN offers none.
  unmeasured.text.lines[0].rect.bottom += 4;
  // Without a label there is nothing to align, so its old stops go and no new one is added.
  Entry labelless = contents_entry(240);
  labelless.level = -1;
  labelless.page_text.clear();
  labelless.text.rect = {};  // no part in the shared stop either
  Entry first = contents_entry(110);  // 11 pt lines for runs of 12: the baseline sinks 0.5 pt
  first.text.line_spacing = 11;
  // Has no first line to measure from, so it keeps 5 and 9 and is passed over when the next block
  // looks for the entry above.
  Entry empty;
  empty.text.line_spacing = 9;
  empty.text.space_before = 5;
  empty.text.tab_stops = {50};
  // kSame adds the entry to the current catalogue, while the other two start a new block.
  // kFollowing marks that block as coming after the previous one in the flow, kPlaced does not.
  enum class Block { kSame, kFollowing, kPlaced };
  struct Case {
    const char* name;
    Entry entry;
    float before, line;
    std::set<float> stops;
    Block block = Block::kSame;
    std::vector<float> spacers = {}, fitted = {};  // flow spacers above the block, as given and fitted
  };
  // First-line tops 100.4 (12 pt), 120.4, 134.4 (two lines, to 162.4), 162.4, 198.4 (16 pt),
  // 230.4, 260.4, 290.4, 320.4 and 350.4.
  const Case cases[] = {
      {"first entry: 6 pt less the 0.5 pt its baseline sinks", first, 5.5f, 12, {320}},
      {"8 pt below the entry before", contents_entry(130), 8, 14, {320}},
      {"touching the entry before", contents_entry(144, 2), 0, 14, {320}},
      {"below a two-line entry", contents_entry(172), 0, 14, {320}},
      {"unmeasured spacing takes the tallest line box", unmeasured, 22, 16, {320}},
      {"no level and no label: no stop", labelless, 16, 14, {}},
      {"no lines keep their spacing", empty, 5, 9, {320}},
      {"a block right below another: from the entry above", contents_entry(270), 16, 14, {320}, Block::kFollowing},
      {"a block below spacers: less their height", contents_entry(300), 4, 14, {320}, Block::kFollowing, {12}, {12}},
      {"spacers taller than the room: the later one shrinks", contents_entry(330), 0, 14, {320}, Block::kFollowing,
       {10, 10}, {10, 6}},
      {"a block placed on its own: the flow's spacing", contents_entry(360), 6, 14, {320}, Block::kPlaced},
  };
  // Deques, because the blocks keep pointers to the elements: adding at the end of a deque leaves
  // these valid, while a growing vector would move its elements.
  std::deque<nimbel::common::CatalogueObject> catalogues;
  std::deque<TextObject> spacers;
  std::vector<PageLayoutPasses::DocxCatalogueBlock> blocks;
  for (const Case& c : cases) {
    // The first case is kSame too, so the empty check is what opens the first block; it follows
    // nothing.
    if (blocks.empty() || c.block != Block::kSame) {
      blocks.push_back({&catalogues.emplace_back(), c.block == Block::kFollowing, {}});
      for (float height : c.spacers) {
        TextObject& spacer = spacers.emplace_back();
        spacer.line_spacing = height;
        blocks.back().spacers_above.push_back(&spacer);
      }
    }
    blocks.back().catalogue->entries.push_back(c.entry);
  }
  PageLayoutPasses::finalize_docx_catalogue_paragraph_layout(blocks);

  // Walking the catalogues in order restores the order of the cases, so one index serves both.
  std::vector<const TextObject*> entries;
  for (const auto& catalogue : catalogues) {
    for (const auto& entry : catalogue.entries) entries.push_back(&entry.text);
  }
  ASSERT_EQ(entries.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const TextObject& out = *entries[i];
    EXPECT_FLOAT_EQ(out.space_before, cases[i].before) << cases[i].name;
    EXPECT_FLOAT_EQ(out.line_spacing, cases[i].line) << cases[i].name;
    EXPECT_EQ(out.tab_stops, cases[i].stops) << cases[i].name;
    EXPECT_EQ(out.line_spacing_type, TextLineSpacingType::kExact) << cases[i].name;
    EXPECT_EQ(out.horizontal_alignment, AlignmentType::kLeft) << cases[i].name;
    EXPECT_EQ(out.space_after, 0.0f) << cases[i].name;
  }
  // The spacers of all blocks sit in one sequence, so a case must list as many fitted heights as
  // it has spacers, or the later cases would be compared with the wrong ones.
  auto spacer = spacers.begin();
  for (const Case& c : cases) {
    for (float height : c.fitted) EXPECT_FLOAT_EQ((spacer++)->line_spacing, height) << c.name;
  }
}

}  // namespace
}  // namespace morvent::core::docx_export_finalisation
