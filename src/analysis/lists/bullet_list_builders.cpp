/*
 * Builds a bullet list from a block of lines, either from the columns of a given symbol or from
 * marker matches made beforehand. Both routes define a test for lines that start an item, may cut
 * off a tail that belongs to another marker, set the level style and then split the lines into
 * items. Lines are moved rather than copied, so the style must be read from the first line before
 * the split. Each item then has its bullet stripped, with a fallback that keeps the line whole
 * when no text would remain.
 */
#include "analysis/lists/bullet_list_builders.h"

#include <cmath>
#include <cstddef>
#include <functional>

#include "analysis/lists/bullet_columns.h"
#include "analysis/lists/bullet_removal.h"
#include "analysis/lists/list_fonts.h"
#include "analysis/lists/marker_removal.h"
#include "analysis/lists/marker_run_style.h"
#include "analysis/lists/numbering_options.h"

namespace morvent::core {
namespace {

using nimbel::common::Char;
using nimbel::common::LevelNumFmt;
using nimbel::common::ListItemInfo;
using nimbel::common::ListLevelStyle;
using nimbel::common::ListObject;
using nimbel::common::Style;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

using ItemStart = std::function<bool(std::size_t, const TextLine&)>;

constexpr std::uint32_t kArrowBullet = 0x27A7;

bool at(float x, float column, float tolerance) { return std::fabs(x - column) <= tolerance; }

// Lines from the first one at the marker column that is no item of the bullet move to `overflow`,
// one group per line at the marker column; only when some continuation line reaches the body column.
void CutBulletBlockAtForeignMarker(std::vector<TextLine>& lines, const BulletColumns& c, const ItemStart& starts,
                                   BulletOverflow* overflow) {
  // Without a place to put the cut lines nothing is cut, so none are lost.
  if (overflow == nullptr || lines.size() < 2) return;
  bool reaches_body = false;
  for (std::size_t i = 1; i < lines.size() && !reaches_body; ++i) {
    // Only continuation lines count as proof that the body column is in use; the items themselves
    // would always reach it.
    if (starts(i, lines[i])) continue;
    const std::optional<float> x = first_visible_x(lines[i]);
    reaches_body = x && at(*x, c.body_column_x, c.body_tolerance);
  }
  if (!reaches_body) return;
  const auto foreign = [&](const TextLine& line) {
    const std::optional<float> x = first_visible_x(line);
    // A line within reach of both columns counts as body text, which matters when the columns lie
    // closer together than their tolerances.
    return x && at(*x, c.marker_column_x, c.marker_tolerance) && !at(*x, c.body_column_x, c.body_tolerance);
  };
  // The search starts at 1, so the list always keeps its first line.
  std::size_t cut = 1;
  while (cut < lines.size() && (starts(cut, lines[cut]) || !foreign(lines[cut]))) ++cut;
  if (cut >= lines.size()) return;
  for (std::size_t i = cut; i < lines.size(); ++i) {
    if (i == cut || foreign(lines[i])) overflow->emplace_back();
    overflow->back().push_back(std::move(lines[i]));
  }
  // These lines have been moved from and must not stay in the block.
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(cut), lines.end());
}

void fill_items(ListObject& list, std::vector<TextLine>& lines, std::uint32_t bullet, const ItemStart& starts) {
  list.items.clear();
  list.item_objects.clear();
  list.marker_objects.clear();
  list.marker_positions.clear();
  std::vector<TextLine> item;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The test reads the line before it is moved below. Lines ahead of the first start join the
    // first item, because a flush needs a start and a non-empty item.
    if (starts(i, lines[i]) && !item.empty()) FlushBulletItem(list, item, bullet);
    item.push_back(std::move(lines[i]));
  }
  FlushBulletItem(list, item, bullet);
  lines.clear();
}

bool BuildBulletListCommon(ListObject& list, std::vector<TextLine>& lines, std::uint32_t bullet,
                           const std::string& text, const ItemStart& starts) {
  if (lines.empty() || lines.front().spans.empty()) return false;
  // This reference points into lines, which the final split empties, so the colour and style are
  // taken first.
  const TextSpan& first = lines.front().spans.front();
  list.marker_value = static_cast<int32_t>(bullet);
  list.marker_color = first.style.color;
  set_bullet_level_style(list, first, bullet, text);
  fill_items(list, lines, bullet, starts);
  return true;
}

// Only the first line is examined, and its first non-blank character decides: U+0000 there counts
// as no text.
bool has_body_text(const TextObject& body) {
  if (body.lines.empty()) return false;
  for (const TextSpan& span : body.lines.front().spans) {
    for (const Char& c : span.chars) {
      if (is_list_blank(c.code_point)) continue;
      return c.code_point != 0;
    }
  }
  return false;
}

std::uint32_t first_non_blank(const TextLine& line) {
  for (const TextSpan& span : line.spans) {
    for (const Char& c : span.chars) {
      if (!is_list_blank(c.code_point)) return c.code_point;
    }
  }
  return 0;
}

}  // namespace

void set_bullet_level_style(ListObject& list, const TextSpan& first, std::uint32_t bullet, const std::string& text) {
  list.numbering.levels.assign(1, ListLevelStyle{});
  ListLevelStyle& level = list.numbering.levels.front();
  level.num_fmt = LevelNumFmt::kBullet;
  level.level_text = text;
  Style marker = first.style;
  const std::uint32_t normalised = utils::NormalizeListBulletCodepoint(bullet, first.style.font_family);
  std::uint32_t encoded = bullet;
  // A normalised bullet takes precedence; the source character set is tried only when normalising
  // changed nothing.
  if (normalised != bullet) {
    level.level_text = utils::unicode_to_utf8(normalised);
  } else if (apply_source_charset_bullet(marker, first, bullet, encoded)) {
    level.level_text = utils::unicode_to_utf8(encoded);
  }
  // Symbol is tested first, so such a marker becomes Arial whichever branch above set the text.
  // Any other normalised bullet gets Wingdings for U+27A7 and Arial otherwise.
  if (marker.font_family == "Symbol") {
    marker.font_family = marker.source_font_name = "Arial";
  } else if (normalised != bullet) {
    marker.font_family = marker.source_font_name = normalised == kArrowBullet ? "Wingdings" : "Arial";
  }
  set_level_marker_run(level, marker);
}

void FlushBulletItem(ListObject& list, std::vector<TextLine>& item_lines, std::uint32_t bullet) {
  if (item_lines.empty()) return;
  TextObject body;
  for (const TextLine& line : item_lines) {
    // Lines without a valid box are left out of the union, but their text stays in the item.
    if (line.rect.valid()) body.rect.union_rect(line.rect, false);
  }
  body.lines = std::move(item_lines);
  item_lines.clear();
  // Removal edits the body in place, so this copy is what the fallback can restore.
  const TextObject untouched = body;
  const std::size_t gaps = list.marker_positions.size();
  TextObject marker;
  RemoveBulletAndWhitespace(body, bullet, list.marker_positions, marker);
  if (has_body_text(body)) {
    // Both outcomes add one entry to items, marker_objects and item_objects, which keeps the three
    // aligned by index.
    list.items.push_back(ListItemInfo{0, 0, 0, LevelNumFmt::kBullet, {}});
    list.marker_objects.push_back(std::move(marker));
    list.item_objects.push_back(std::move(body));
    return;
  }
  // Drops the positions that the failed removal appended, then adds a single 0 for the item. The
  // item keeps its full text, has format kNone and gets an empty marker object.
  list.marker_positions.resize(gaps);
  list.marker_positions.push_back(0.0f);
  list.item_objects.push_back(untouched);
  list.items.push_back(ListItemInfo{-1, 0, 0, LevelNumFmt::kNone, {}});
  list.marker_objects.emplace_back();
}

bool BuildSymbolBulletList(ListObject& list, const Char& bullet, std::vector<TextLine>& lines,
                           BulletOverflow* overflow) {
  if (!bullet.box.valid() || lines.empty() || lines.front().spans.empty()) return false;
  const std::uint32_t cp = bullet.code_point;
  if (cp == 0 || is_list_blank(cp) || is_list_control(cp)) return false;
  const utils::NumberingOptions options = utils::MakeListNumberingOptions();
  const std::optional<BulletColumnEvidence> evidence = InferBulletColumnEvidence(lines, &options);
  // The block's dominant bullet must be the one asked for. All refusals come before the cut, so on
  // false the list and the lines are unchanged.
  if (!evidence || evidence->marker.code_point != cp) return false;
  const ItemStart starts = [&](std::size_t, const TextLine& line) { return is_bullet_column_item(*evidence, line); };
  CutBulletBlockAtForeignMarker(lines, evidence->columns, starts, overflow);
  return BuildBulletListCommon(list, lines, cp, utils::unicode_to_utf8(cp), starts);
}

bool BuildMatchedBulletList(ListObject& list, const std::vector<utils::MatchResult>& matches,
                            std::vector<TextLine>& lines, BulletOverflow* overflow) {
  if (matches.size() < 2 || !matches.front().matched || matches.front().format != LevelNumFmt::kBullet) {
    return false;
  }
  if (lines.empty() || lines.front().spans.empty()) return false;
  const std::uint32_t bullet = first_non_blank(lines.front());
  // Matches are looked up by line index. This still holds after the cut, because lines are removed
  // only from the end. A bullet with a level text other than the first one's starts no item.
  const ItemStart starts = [&](std::size_t i, const TextLine&) {
    return i < matches.size() && matches[i].matched && matches[i].format == LevelNumFmt::kBullet &&
           matches[i].levelText == matches.front().levelText;
  };
  BulletBodyGeom g;
  if (ExtractBulletBodyGeom(lines.front(), g) && g.has_body && g.marker_right < g.body_x && lines.size() >= 2) {
    // The first line alone supplies both columns here, with one tolerance for each. If it has no
    // text clear of its marker, nothing is cut and all lines go into the list.
    const float t = bullet_alignment_tolerance(g.marker);
    CutBulletBlockAtForeignMarker(lines, BulletColumns{g.marker_x, g.body_x, t, t}, starts, overflow);
  }
  set_bullet_level_style(list, lines.front().spans.front(), bullet, matches.front().levelText);
  fill_items(list, lines, bullet, starts);
  return true;
}

}  // namespace morvent::core
