/*
 * Checks how the entries of a table of contents get their levels and how each level gets one
 * style. Levels follow from the entries' left indents, which are merged into ascending anchors.
 * finalize_docx_catalogue_style_contract finds the anchors itself, or takes those that
 * docx_catalogue_level_anchors has gathered from several blocks, and also fills level_styles_docx.
 * The helpers build entries from runs of known length, because character counts decide the
 * majority within a level.
 */
#include "analysis/page_layout/docx/docx_catalogue_style_policy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/span_text.h"

namespace morvent::core::docx_catalogue_style_policy {
namespace {

using nimbel::common::CatalogueObject;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;
using Entry = CatalogueObject::CatalogueBody;

// The number of characters is the weight of a run in the style votes, so "Chapter" counts 7 and
// "1" counts 1.
TextSpan run_of(const std::u32string& text, bool bold = false, const std::string& family = "Serif") {
  TextSpan run;
  for (char32_t cp : text) {
    nimbel::common::Char c;
    c.code_point = static_cast<uint32_t>(cp);
    run.chars.push_back(c);
  }
  run.char_count = static_cast<int32_t>(run.chars.size());
  utils::set_span_text(run);
  run.style.bold = bold;
  run.style.font_family = family;
  run.style.font_size = 11.0f;
  return run;
}

// Gives each entry a page number and its text by default, because an entry without them takes no
// part in the levels.
Entry entry_at(float indent, std::vector<TextSpan> runs = {run_of(U"Title")}) {
  Entry entry;
  entry.page_number = 3;
  entry.page_text = L"3";
  entry.text.left_indent = indent;
  entry.text.line_spacing = 14.0f;  // exact
  TextLine line;
  line.spans = std::move(runs);
  entry.text.lines.push_back(std::move(line));
  return entry;
}

std::vector<int32_t> levels_for(const std::vector<float>& indents) {
  CatalogueObject catalogue;
  for (float indent : indents) catalogue.entries.push_back(entry_at(indent));
  finalize_docx_catalogue_style_contract(catalogue);
  std::vector<int32_t> levels;
  for (const Entry& entry : catalogue.entries) levels.push_back(entry.level);
  return levels;
}

// An indent's level is the position of its anchor, counted from 1. Levels stop at 9, so the
// anchors at 160, 180 and 200 share the last one.
TEST(DocxCatalogueStylePolicyTest, LevelsFollowTheIndentAnchors) {
  struct Case {
    const char* name;
    std::vector<float> indents;
    std::vector<int32_t> levels;
  };
  const Case cases[] = {
      // Anchors 0, 18, 36; 0.3 merges into 0.
      {"three indents", {0.0f, 0.3f, 18.0f, 36.0f}, {1, 1, 2, 3}},
      // Typical step 1.5 gives the threshold 2: one anchor.
      {"near indents", {0.0f, 1.5f}, {1, 1}},
      {"eleven anchors", {0, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9}},
  };
  for (const Case& c : cases) EXPECT_EQ(levels_for(c.indents), c.levels) << c.name;
}

TEST(DocxCatalogueStylePolicyTest, BlocksOfOneContentsPageShareTheirLevels) {
  CatalogueObject first;  // sections only: alone they would all be level 1
  for (float indent : {18.0f, 36.0f, 18.0f}) first.entries.push_back(entry_at(indent));
  CatalogueObject second;
  for (float indent : {0.0f, 18.0f, 36.0f}) second.entries.push_back(entry_at(indent));
  // Indents 18 and 36 occur in both blocks but give one anchor each.
  const std::vector<float> anchors = docx_catalogue_level_anchors({&first, &second});
  EXPECT_EQ(anchors, (std::vector<float>{0.0f, 18.0f, 36.0f}));
  // With the shared anchors, 18 is the second and 36 the third, so this block has no level 1.
  finalize_docx_catalogue_style_contract(first, anchors);
  std::vector<int32_t> levels;
  for (const Entry& entry : first.entries) levels.push_back(entry.level);
  EXPECT_EQ(levels, (std::vector<int32_t>{2, 3, 2}));
  // Only levels that occur in the block get a style, so the list starts at level 2 and a style's
  // index is not its level.
  ASSERT_EQ(first.level_styles_docx.size(), 2u);
  EXPECT_EQ(first.level_styles_docx[0].level, 2);
}

TEST(DocxCatalogueStylePolicyTest, EachLevelTakesTheWeightedMajorityOfItsEntries) {
  CatalogueObject catalogue;
  catalogue.entries.push_back(entry_at(0.0f, {run_of(U"Chapter", true), run_of(U"1")}));
  catalogue.entries.push_back(entry_at(18.0f, {run_of(U"Part", true), run_of(U"Four")}));
  Entry cjk = entry_at(18.0f, {run_of(U"\u76EE\u6B21", false, "Ming")});
  // The level's East Asian font is expected to be this name, not the run's main family "Ming".
  cjk.text.lines.front().spans.front().style.further_font_names[1] = "Ming Alt";
  catalogue.entries.push_back(cjk);
  // Without a page label the entry adds no anchor for its indent of 36, and so no third style.
  Entry unlabelled = entry_at(36.0f);
  unlabelled.page_number = -1;
  unlabelled.page_text.clear();
  catalogue.entries.push_back(unlabelled);
  finalize_docx_catalogue_style_contract(catalogue);

  EXPECT_EQ(catalogue.entries[3].level, 1);  // takes no part: keeps its level
  ASSERT_EQ(catalogue.level_styles_docx.size(), 2u);
  const CatalogueObject::DocxLevelStyle& first = catalogue.level_styles_docx[0];
  EXPECT_EQ(first.level, 1);
  EXPECT_TRUE(first.bold);  // 7 bold characters against 1
  EXPECT_EQ(first.line_rule, 0);
  // Twentieths of a point: 14 x 20 = 280. The indent of the second level converts alike, 18 x 20 =
  // 360.
  EXPECT_EQ(first.line_spacing, 280);  // 14 pt exact
  EXPECT_EQ(first.indent_left_twips, 0);
  EXPECT_FLOAT_EQ(first.font_size, 11.0f);
  EXPECT_EQ(first.font, "Serif");
  EXPECT_EQ(first.east_asia_font, "Serif");  // no CJK run: the all-runs family
  const CatalogueObject::DocxLevelStyle& second = catalogue.level_styles_docx[1];
  EXPECT_EQ(second.level, 2);
  EXPECT_FALSE(second.bold);  // 4 bold characters against 4 plain and 2 CJK
  EXPECT_EQ(second.indent_left_twips, 360);
  // "Part" and "Four" give Serif 8 characters against 2 for Ming.
  EXPECT_EQ(second.font, "Serif");
  EXPECT_EQ(second.east_asia_font, "Ming Alt");
}

// The entry without lines still has a page label and an indent of 18, which is all a level needs.
// A style is drawn from runs, and it has none.
TEST(DocxCatalogueStylePolicyTest, EntriesWithoutLinesGetALevelButNoStyle) {
  CatalogueObject catalogue;
  catalogue.entries.push_back(entry_at(0.0f));
  Entry empty = entry_at(18.0f);
  empty.text.lines.clear();
  catalogue.entries.push_back(empty);
  // A leftover style is present before the call. One style afterwards shows that the list is
  // replaced and not added to.
  catalogue.level_styles_docx.emplace_back();
  finalize_docx_catalogue_style_contract(catalogue);
  EXPECT_EQ(catalogue.entries[1].level, 2);
  ASSERT_EQ(catalogue.level_styles_docx.size(), 1u);
  EXPECT_EQ(catalogue.level_styles_docx[0].level, 1);
  EXPECT_TRUE(catalogue.level_styles_docx[0].valid);
}

}  // namespace
}  // namespace morvent::core::docx_catalogue_style_policy
