/*
 * Registers a list's levels in a document, numbers its items in order and checks which numbering
 * id each item gets and which definitions were added for it. The fixture holds the document, the
 * list and the first registered id, which a ListItemNumbering then works on. Levels go in when the
 * fixture is built; items, marker objects and level styles must be filled in before the numbering
 * runs. Ids count from 1 in registration order, so an id above 1 in these tests means that an item
 * needed a numbering of its own.
 */
#include "docx/maker/list_item_numbering.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx/model/document.h"
#include "marker_text_support.h"

namespace morvent::conversion::docx {
namespace {

using nimbel::common::LevelNumFmt;
using nimbel::common::ListItemInfo;
using nimbel::common::ListLevelStyle;
using nimbel::common::ListObject;
using nimbel::common::TextObject;

ListLevelStyle level(LevelNumFmt format, std::string text) {
  ListLevelStyle out;
  out.num_fmt = format;
  out.level_text = std::move(text);
  return out;
}

// The strike is set in the style of the marker's single span, so a struck item differs from its
// neighbours by its marker text and not by its ListItemInfo.
TextObject marker(const std::u32string& text, bool struck = false) {
  nimbel::common::Style style;
  style.strike_through = struck;
  return morvent::testing::marker_text(text, style);
}

// A list registered like the maker does before writing its items.
struct Fixture {
  explicit Fixture(std::vector<ListLevelStyle> levels) {
    list.numbering.levels = std::move(levels);
    list_id = register_list_numbering_style(doc, list.numbering, nullptr);
  }
  // Each call builds a new ListItemNumbering, so progress through the list does not carry over
  // from one call to the next. The flag is a by-value copy: number_item can change it for the
  // following items, but the caller does not see the change.
  std::vector<int> ids(bool check_box_struck = false) {
    ListItemNumbering numbering(doc, nullptr, list, list_id, nullptr);
    std::vector<int> out;
    for (std::size_t i = 0; i < list.items.size(); ++i) out.push_back(numbering.number_item(i, check_box_struck).numbering_id);
    return out;
  }
  int start(int numbering_id, std::size_t level) const {
    // Ids are 1-based and definitions are stored from 0, so id 2 reads definitions()[1]. Nothing
    // checks the bounds; the id must be one that was registered.
    return doc.numbering.definitions()[static_cast<std::size_t>(numbering_id - 1)].levels[level].start;
  }

  razizov::model::Doc doc;
  ListObject list;
  int list_id = 0;
};

TEST(ListItemNumbering, PathThatDoesNotContinueRestartsWithItsNumbers) {
  Fixture f({level(LevelNumFmt::kDecimal, "%1."), level(LevelNumFmt::kDecimal, "%1.%2.")});
  const auto item = [](std::vector<int> path) { return ListItemInfo{1, 0, 0, LevelNumFmt::kDecimal, std::move(path)}; };
  // After 1.2 a further item on the second level would count on to 1.3, so path {2, 1} cannot
  // continue numbering 1 and gets numbering 2. Path {2, 2} follows on from it and stays there.
  f.list.items = {item({1, 1}), item({1, 2}), item({2, 1}), item({2, 2})};
  const std::vector<int> ids = f.ids();
  EXPECT_EQ(ids, (std::vector<int>{1, 1, 2, 2}));
  // Start 2 on the outer level and 1 on the inner one make the restarted item read 2.1.
  EXPECT_EQ(f.start(2, 0), 2);
  EXPECT_EQ(f.start(2, 1), 1);
  // The list's own numbering id moves on to the restarted numbering.
  EXPECT_EQ(f.list.numbering.id, 2);
}

TEST(ListItemNumbering, DeeperLevelWithoutPathRestartsAtItsMarkerValue) {
  Fixture f({level(LevelNumFmt::kDecimal, "%1."), level(LevelNumFmt::kLowerLetter, "%2)")});
  // The items read 1., c), d), 2. A nested level in numbering 1 would begin at a), so c) needs a
  // numbering that starts at 3. d) continues it, and the last item goes back to numbering 1, where
  // the outer count still stands at 1.
  f.list.items = {ListItemInfo{0, 1, 0, LevelNumFmt::kDecimal, {}}, ListItemInfo{1, 0, 3, LevelNumFmt::kLowerLetter, {}},
                  ListItemInfo{1, 0, 4, LevelNumFmt::kLowerLetter, {}}, ListItemInfo{0, 2, 0, LevelNumFmt::kDecimal, {}}};
  EXPECT_EQ(f.ids(), (std::vector<int>{1, 2, 2, 1}));
  EXPECT_EQ(f.start(2, 1), 3);
  // One restart serves both nested items: the registered definition plus one more.
  EXPECT_EQ(f.doc.numbering.definitionCount(), 2);
}

TEST(ListItemNumbering, BulletGlyphOfItsOwnGetsItsOwnNumbering) {
  Fixture f({level(LevelNumFmt::kBullet, "\xE2\x80\xA2")});
  f.list.items = {ListItemInfo{0, 0, 0, LevelNumFmt::kBullet, {}}, ListItemInfo{0, 0, 0, LevelNumFmt::kBullet, {}}};
  // Marker objects run parallel to the items. The square differs from the registered bullet and
  // forces a new numbering; the second marker equals it and keeps id 1.
  f.list.marker_objects = {marker(U"\u25A0"), marker(U"\u2022")};
  ListLevelStyle square_run;
  square_run.marker_style_set = true;
  square_run.bold = true;
  square_run.ascii_font = "Wingdings";
  // Level styles are also matched by item index, so the first item's bold and font end up in its
  // own definition.
  f.list.level_styles = {square_run, ListLevelStyle{}};
  EXPECT_EQ(f.ids(), (std::vector<int>{2, 1}));
  const auto& own = f.doc.numbering.definitions()[1].levels[0];
  EXPECT_EQ(own.levelText, "\xE2\x96\xA0");
  EXPECT_TRUE(own.bold);
  EXPECT_EQ(own.asciiFont, "Wingdings");
}

TEST(ListItemNumbering, StruckParenthesisedCountingGetsStruckLevel) {
  Fixture f({level(LevelNumFmt::kChineseCounting, "\xEF\xBC\x88%1\xEF\xBC\x89")});
  f.list.items = {ListItemInfo{0, 0, 0, LevelNumFmt::kChineseCounting, {}},
                  ListItemInfo{0, 3, 0, LevelNumFmt::kChineseCounting, {}}};
  f.list.marker_objects = {marker(U"\uFF08\u4E00\uFF09"), marker(U"\uFF08\u4E09\uFF09", true)};
  bool check_box_struck = false;
  // One object is kept for all three calls here, and the flag is a named variable because
  // number_item writes to it.
  ListItemNumbering numbering(f.doc, nullptr, f.list, f.list_id, nullptr);
  EXPECT_EQ(numbering.number_item(0, check_box_struck).numbering_id, 1);
  // The marker's strike alone separates this item from the first, and its value 3 becomes the
  // start of the struck level.
  EXPECT_EQ(numbering.number_item(1, check_box_struck).numbering_id, 2);
  const auto& struck = f.doc.numbering.definitions()[1].levels[0];
  EXPECT_TRUE(struck.strike);
  EXPECT_EQ(struck.start, 3);

  check_box_struck = true;  // set by the text writer; cleared on a counting level
  // Item 0 got id 1 before with the same unstruck marker. The raised flag now makes it count as
  // struck, which gives it a new numbering.
  EXPECT_EQ(numbering.number_item(0, check_box_struck).numbering_id, 3);
  EXPECT_FALSE(check_box_struck);
}

TEST(ListItemNumbering, LevelsAreClampedToTheWorkingStyle) {
  Fixture f({level(LevelNumFmt::kDecimal, "%1."), level(LevelNumFmt::kBullet, "-")});
  // Level 5 lies beyond the two registered levels and is clamped to the last index, 1.
  f.list.items = {ListItemInfo{5, 0, 0, LevelNumFmt::kDecimal, {}}};
  bool check_box_struck = false;
  ListItemNumbering numbering(f.doc, nullptr, f.list, f.list_id, nullptr);
  const ListItemNumber item = numbering.number_item(0, check_box_struck);
  EXPECT_EQ(item.level, 1);
  EXPECT_EQ(item.numbering_id, 1);  // a bullet level does not restart
}

// Marker fonts are registered by family names: the reader's key with its source PDF font name
// in the East Asian slot, a standard-14 marker font, and an East Asian font of its own.
TEST(ListItemNumbering, RegisteredLevelsNameFontFamilies) {
  struct Case {
    const char* name;
    std::string ascii;
    std::string east_asia;
    std::string expected_ascii;
    std::string expected_east_asia;
  };
  const Case cases[] = {
      {"embedded font", "lmroman10regular", "LMRoman10-Regular", "LMRoman10", "LMRoman10"},
      {"standard-14 font", "arial", "Helvetica", "Arial", "Arial"},
      {"other East Asian font", "lmroman10regular", "SimSun", "lmroman10regular", "SimSun"},
  };
  for (const Case& c : cases) {
    // The fixture gets no items: the font names are settled while the list is registered, inside
    // the constructor.
    ListLevelStyle bullet = level(LevelNumFmt::kBullet, "\u2022");
    bullet.ascii_font = bullet.h_ansi_font = bullet.cs_font = c.ascii;
    bullet.east_asia_font = c.east_asia;
    Fixture f({bullet});
    const auto& written = f.doc.numbering.definitions().back().levels.front();
    EXPECT_EQ(written.asciiFont, c.expected_ascii) << c.name;
    EXPECT_EQ(written.hAnsiFont, c.expected_ascii) << c.name;
    EXPECT_EQ(written.csFont, c.expected_ascii) << c.name;
    EXPECT_EQ(written.eastAsiaFont, c.expected_east_asia) << c.name;
    EXPECT_EQ(f.list.numbering.levels.front().ascii_font, c.ascii) << c.name << ": the list keeps its keys";
  }
}

}  // namespace
}  // namespace morvent::conversion::docx
