/*
 * Follows a bullet list from column evidence through building to nested promotion. Lines are laid
 * out by hand with the marker at x and the text 10 pt to its right; one builder takes a bullet
 * character, the other takes one match record per line. Both fill a ListObject whose markers,
 * bodies, item records and gaps are parallel arrays, and expect_items_in_step checks that their
 * lengths agree. Promotion works on a list that is already built, so its tests run a builder
 * first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/lists/bullet_columns.h"
#include "analysis/lists/bullet_list_builders.h"
#include "analysis/lists/list_feature_strings.h"
#include "analysis/lists/nested_bullet_promotion.h"
#include "list_lines.h"

namespace morvent::core {
namespace {

using nimbel::common::Char;
using nimbel::common::LevelNumFmt;
using nimbel::common::ListObject;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using testing::list_line;
using testing::list_span;
using testing::text_line;

const std::string kSquare = "\xE2\x96\xAA";       // U+25AA
const std::string kWhiteBullet = "\xE2\x97\xA6";  // U+25E6

// A bullet item line: the marker in `marker_font`, the text from x + 10 in Arial.
TextLine item_line(const std::string& marker, float x, float top, const std::string& text,
                   const std::string& marker_font = "Arial") {
  // The blank after the marker belongs to the marker's span and the text starts a new span, so
  // marker and body can have different fonts and the body column is always x + 10.
  return list_line({list_span(marker + " ", x, top, 10, marker_font), list_span(text, x + 10, top)});
}

void expect_items_in_step(const ListObject& list) {
  // Code that walks the list uses one index for all four arrays, so a builder that appends to one
  // of them must append to the others too.
  EXPECT_EQ(list.marker_objects.size(), list.item_objects.size());
  EXPECT_EQ(list.items.size(), list.item_objects.size());
  EXPECT_EQ(list.marker_positions.size(), list.item_objects.size());
}

TEST(BulletColumnsTest, ToleranceFollowsTheGlyphHeight) {
  // The 8 pt glyph gives 0.12 times its height, 0.96. The same factor would give 0.6 for 5 pt and
  // 2.4 for 20 pt, but the expected values stop at 0.75 and 1.5.
  for (const auto& [height, tolerance] : {std::pair{5.0f, 0.75f}, {8.0f, 0.96f}, {20.0f, 1.5f}}) {
    Char c;
    c.box = {0, 0, 4, height};
    EXPECT_FLOAT_EQ(bullet_alignment_tolerance(c), tolerance);
  }
}

TEST(BulletColumnsTest, LetterOColumnsNeedAFontOtherThanTheBody) {
  const utils::NumberingOptions options = utils::MakeListNumberingOptions();
  // A column of "o" set in the body font may be ordinary text, so it gives no evidence. The same
  // lines with the marker in Wingdings do, and yield the marker column 72 and the body column 82.
  const std::vector<TextLine> same_font = {item_line("o", 72, 100, "first"), item_line("o", 72, 114, "second")};
  EXPECT_FALSE(InferBulletColumnEvidence(same_font, &options));
  const std::vector<TextLine> symbol = {item_line("o", 72, 100, "first", "Wingdings"),
                                        item_line("o", 72, 114, "second", "Wingdings")};
  const auto evidence = InferBulletColumnEvidence(symbol, &options);
  ASSERT_TRUE(evidence);
  EXPECT_FLOAT_EQ(evidence->columns.marker_column_x, 72.0f);
  EXPECT_FLOAT_EQ(evidence->columns.body_column_x, 82.0f);
}

TEST(BulletListBuildersTest, SymbolListItemsContinuationsAndForeignCut) {
  // "wraps" starts in the body column at 82 and so continues the first item. "Plain paragraph"
  // starts in the marker column at 72 without a bullet, which ends the list.
  std::vector<TextLine> lines = {item_line(kSquare, 72, 100, "first"), text_line("wraps", 82, 114),
                                 item_line(kSquare, 72, 128, "second"), text_line("Plain paragraph", 72, 142),
                                 text_line("goes on", 72, 156)};
  const utils::NumberingOptions options = utils::MakeListNumberingOptions();
  const Char bullet = GetUnorderListFeatureStrImpl(lines, &options);
  ASSERT_EQ(bullet.code_point, 0x25AAu);
  TextObject block;
  block.lines = lines;
  EXPECT_EQ(get_unorder_list_feature_str(block, 0.0f, &options).code_point, 0x25AAu);
  ListObject list;
  BulletOverflow overflow;
  ASSERT_TRUE(BuildSymbolBulletList(list, bullet, lines, &overflow));
  expect_items_in_step(list);
  ASSERT_EQ(list.item_objects.size(), 2u);
  EXPECT_EQ(list.item_objects[0].lines.size(), 2u);
  EXPECT_EQ(list.item_objects[1].lines.front().get_text(), "second");
  EXPECT_EQ(list.numbering.levels.front().num_fmt, LevelNumFmt::kBullet);
  EXPECT_EQ(list.numbering.levels.front().level_text, kSquare);
  // The two lines after the list come back through overflow as two blocks in their original order,
  // so the caller can still place them.
  ASSERT_EQ(overflow.size(), 2u);
  EXPECT_EQ(overflow[0].front().get_text(), "Plain paragraph");
}

TEST(BulletListBuildersTest, FailedSymbolBuildKeepsEveryLine) {
  std::vector<TextLine> lines = {item_line(kSquare, 72, 100, "first"), text_line("wraps", 82, 114),
                                 item_line(kSquare, 72, 128, "second"), text_line("Plain", 72, 142)};
  lines.front().spans.clear();  // a first line without spans fails the build
  const std::size_t count = lines.size();
  Char bullet;
  // The bullet is written by hand because the first line no longer has spans to detect it from.
  bullet.code_point = 0x25AA;
  bullet.box = {72, 100, 77, 110};
  ListObject list;
  BulletOverflow overflow;
  EXPECT_FALSE(BuildSymbolBulletList(list, bullet, lines, &overflow));
  // The builder takes the lines by reference. After a failure the caller still needs them for
  // another reading, so none may have been moved out, nor copied into overflow, where they would
  // appear twice.
  EXPECT_EQ(lines.size(), count);
  EXPECT_TRUE(overflow.empty());
}

TEST(BulletListBuildersTest, SymbolFontBulletsAreWrittenWithArial) {
  std::vector<TextLine> lines = {item_line("\xE2\x80\xA2", 72, 100, "first", "Symbol"),
                                 item_line("\xE2\x80\xA2", 72, 114, "second", "Symbol")};
  std::vector<utils::MatchResult> matches(2);
  // The records are filled by hand, which keeps the builder's font choice apart from what the
  // detector would say.
  for (auto& m : matches) {
    m.matched = true;
    m.format = LevelNumFmt::kBullet;
    m.levelText = "\xE2\x80\xA2";
  }
  ListObject list;
  ASSERT_TRUE(BuildMatchedBulletList(list, matches, lines, nullptr));
  expect_items_in_step(list);
  // The bullet is an ordinary Unicode character here, so the level names Arial rather than the
  // Symbol font of the source line, for both the ASCII and the East Asian slot.
  EXPECT_EQ(list.numbering.levels.front().ascii_font, "Arial");
  EXPECT_EQ(list.numbering.levels.front().east_asia_font, "Arial");
  EXPECT_FALSE(BuildMatchedBulletList(list, {matches.front()}, lines, nullptr)) << "one match";
}

TEST(BulletListBuildersTest, ABulletWithoutTextIsAnUnmarkedItem) {
  ListObject list;
  // The line holds a bullet and a blank but no body. The item keeps its text whole, bullet
  // included, and is marked as not numbered by level -1 and kNone. An empty marker object and a
  // gap of 0 are still appended to keep the arrays parallel.
  std::vector<TextLine> item = {text_line("\xE2\x80\xA2 ", 72, 100)};
  FlushBulletItem(list, item, 0x2022);
  expect_items_in_step(list);
  EXPECT_EQ(list.items.front().level, -1);
  EXPECT_EQ(list.items.front().num_fmt, LevelNumFmt::kNone);
  EXPECT_TRUE(list.marker_objects.front().lines.empty());
  EXPECT_EQ(list.item_objects.front().lines.front().get_text(), "\xE2\x80\xA2 ");
  EXPECT_EQ(list.marker_positions.front(), 0.0f);
}

TEST(BulletListBuildersTest, FeatureBulletNeedsTwoItemsInOneChain) {
  const utils::NumberingOptions options = utils::MakeListNumberingOptions();
  // The unmarked line starts at 72, left of the body column, so it cannot continue item one. It
  // splits the bullets into two chains of one item, and the result is code point 0, meaning no
  // bullet.
  const std::vector<TextLine> broken = {item_line(kSquare, 72, 100, "one"), text_line("plain", 72, 114),
                                        item_line(kSquare, 72, 128, "two")};
  EXPECT_EQ(GetUnorderListFeatureStrImpl(broken, &options).code_point, 0u);
}

TEST(NestedBulletPromotionTest, EmbeddedWhiteBulletsBecomeDeeperItems) {
  std::vector<TextLine> lines = {item_line(kSquare, 72, 100, "parent"), item_line(kWhiteBullet, 82, 114, "child one"),
                                 item_line(kWhiteBullet, 82, 128, "child two"), item_line(kSquare, 72, 142, "next")};
  std::vector<utils::MatchResult> matches(4);
  // Only the two square bullets are matched. The white-bullet lines between them are therefore
  // taken into the first item as continuation lines, which is the state that promotion has to
  // undo.
  for (std::size_t i : {0u, 3u}) {
    matches[i].matched = true;
    matches[i].format = LevelNumFmt::kBullet;
    matches[i].levelText = kSquare;
  }
  ListObject list;
  ASSERT_TRUE(BuildMatchedBulletList(list, matches, lines, nullptr));
  ASSERT_EQ(list.item_objects.size(), 2u);
  ASSERT_TRUE(PromoteEmbeddedNestedBulletItems(list));
  // The second call finds nothing left to split and returns false, so repeating the promotion does
  // not push the children deeper.
  EXPECT_FALSE(PromoteEmbeddedNestedBulletItems(list));
  expect_items_in_step(list);
  ASSERT_EQ(list.item_objects.size(), 4u);
  EXPECT_EQ(list.item_objects[1].lines.front().get_text(), "child one");
  // The children become items 1 and 2 at level 1, and "next" moves from index 1 to 3 while staying
  // at level 0. The numbering gains a second level with the white bullet as its text.
  EXPECT_EQ(list.items[1].level, 1);
  EXPECT_EQ(list.items[2].level, 1);
  EXPECT_EQ(list.items[3].level, 0);
  ASSERT_GE(list.numbering.levels.size(), 2u);
  EXPECT_EQ(list.numbering.levels[1].level_text, kWhiteBullet);
  EXPECT_EQ(list.marker_objects[2].lines.front().get_text(), kWhiteBullet);
}

TEST(NestedBulletPromotionTest, ABulletAloneOnTheItemsLastLineStartsNothing) {
  std::vector<TextLine> lines = {item_line(kSquare, 72, 100, "parent"),
                                 list_line({list_span(kWhiteBullet + " ", 82, 114)}),
                                 item_line(kSquare, 72, 128, "next")};
  std::vector<utils::MatchResult> matches(3);
  for (std::size_t i : {0u, 2u}) {
    matches[i].matched = true;
    matches[i].format = LevelNumFmt::kBullet;
    matches[i].levelText = kSquare;
  }
  ListObject list;
  ASSERT_TRUE(BuildMatchedBulletList(list, matches, lines, nullptr));
  EXPECT_FALSE(PromoteEmbeddedNestedBulletItems(list));
  EXPECT_EQ(list.item_objects.size(), 2u);
}

}  // namespace
}  // namespace morvent::core
