/*
 * Turns the detected items and markers of a list into the values its Word numbering needs, using
 * stateless functions. Items and marker texts sit in separate vectors that share an item index but
 * may differ in length, so each access checks its own bound. An item's level is a zero-based index
 * into the style's levels, whereas the level field of a level style holds that level's start
 * number. Starts are derived from the items and a style and can then be written back into a style,
 * while chain completion and path comparison relate one list to another.
 */
#include "analysis/page_layout/docx/list_numbering_styles.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "model/utf8.h"

namespace morvent::utils {

namespace {

using nimbel::common::AlignmentType;
using nimbel::common::Color;
using nimbel::common::LevelNumFmt;
using nimbel::common::ListItemInfo;
using nimbel::common::ListLevelStyle;
using nimbel::common::ListNumberingStyle;
using nimbel::common::ListObject;
using nimbel::common::Style;
using nimbel::common::TextSpan;

const ListItemInfo* item_record(const ListObject& list, std::size_t item) {
  return item < list.items.size() ? &list.items[item] : nullptr;
}

bool span_has_visible_char(const TextSpan& span) {
  if (!span.chars.empty()) {
    return std::any_of(span.chars.begin(), span.chars.end(), [](const nimbel::common::Char& c) {
      return DocxListNumbering::is_visible_marker_code_point(c.code_point);
    });
  }
  // The cast is needed because std::isspace is undefined for negative char values, which UTF-8
  // bytes can produce.
  return std::any_of(span.text.begin(), span.text.end(),
                     [](char c) { return std::isspace(static_cast<unsigned char>(c)) == 0; });
}

bool same_rgb(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

template <typename T>
void take_when_unset(T& value, const T& other) {
  // The default value stands for "not set", so a zero or empty string in the chain is open to
  // being filled and never replaces anything.
  if (value == T{} && other != T{}) value = other;
}

void complete_level(ListLevelStyle& t, const ListLevelStyle& u) {
  if (t.level < 1 && u.level > 0) t.level = u.level;
  if (t.num_fmt == LevelNumFmt::kNone && u.num_fmt != LevelNumFmt::kNone) t.num_fmt = u.num_fmt;
  take_when_unset(t.level_text, u.level_text);
  if (t.alignment == AlignmentType::kUndetermined && u.alignment != AlignmentType::kUndetermined) {
    t.alignment = u.alignment;
    // The hanging indent comes along with the alignment and overwrites one already present, unlike
    // the plain fill further down.
    t.hanging = u.hanging;
  }
  take_when_unset(t.indent_left, u.indent_left);
  take_when_unset(t.hanging, u.hanging);
  take_when_unset(t.first_line, u.first_line);
  // The tab position is only ever cleared, never filled: one later list without a positive
  // position removes it for the chain.
  if (u.tab_position <= 0.0f) t.tab_position = 0.0f;
  take_when_unset(t.spacing_twips, u.spacing_twips);
  take_when_unset(t.scale_percent, u.scale_percent);
  if (t.size_half_points <= 0.0f && u.size_half_points > 0.0f) t.size_half_points = u.size_half_points;
  take_when_unset(t.font_hint, u.font_hint);
  take_when_unset(t.ascii_font, u.ascii_font);
  take_when_unset(t.east_asia_font, u.east_asia_font);
  take_when_unset(t.h_ansi_font, u.h_ansi_font);
  take_when_unset(t.cs_font, u.cs_font);
  // Once set, the flag stays set, so a single differing list is enough to mark the whole chain's
  // level.
  if (u.color_unset || !same_rgb(t.color, u.color)) t.color_unset = true;
}

// Both vectors must hold at least count elements, since nothing here checks their sizes.
bool equal_prefix(const std::vector<int>& a, const std::vector<int>& b, std::size_t count) {
  return std::equal(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(count), b.begin());
}

}  // namespace

int DocxListNumbering::item_level(const ListObject& list, std::size_t item) {
  const ListItemInfo* record = item_record(list, item);
  if (record == nullptr) return 0;
  if (record->level >= 0) return record->level;
  // A path such as 2.1.3 has three parts and therefore gives level 2.
  if (!record->number_path.empty()) return static_cast<int>(record->number_path.size()) - 1;
  return 0;
}

bool DocxListNumbering::is_unnumbered_item(const ListObject& list, std::size_t item) {
  const ListItemInfo* record = item_record(list, item);
  return record != nullptr && record->level < 0 && record->number_path.empty() &&
         record->num_fmt == LevelNumFmt::kNone;
}

bool DocxListNumbering::is_marker_less_item(const ListObject& list, std::size_t item) {
  if (is_unnumbered_item(list, item)) return true;
  if (list.item_objects.size() != 1 || list.items.size() != 1) return false;
  const LevelNumFmt format = list.items.front().num_fmt;
  return format == LevelNumFmt::kCardinalText || format == LevelNumFmt::kOrdinalText ||
         format == LevelNumFmt::kChicago;
}

bool DocxListNumbering::is_visible_marker_code_point(char32_t cp) {
  // Control characters from 127 to 159 are excluded too, while the no-break space at 160 counts as
  // visible.
  return cp != 9 && cp != 32 && cp != 0x3000 && cp >= 32 && (cp < 127 || cp > 159);
}

std::optional<Style> DocxListNumbering::find_prefix_style_for_item(const ListObject& list, std::size_t item) {
  if (item >= list.marker_objects.size()) return std::nullopt;
  for (const nimbel::common::TextLine& line : list.marker_objects[item].lines) {
    for (const TextSpan& span : line.spans) {
      if (span_has_visible_char(span)) return span.style;
    }
  }
  return std::nullopt;
}

std::string DocxListNumbering::marker_glyphs(const ListObject& list, std::size_t item) {
  std::string glyphs;
  if (item >= list.marker_objects.size()) return glyphs;
  for (const nimbel::common::TextLine& line : list.marker_objects[item].lines) {
    for (const TextSpan& span : line.spans) {
      for (const nimbel::common::Char& c : span.chars) {
        // Only the per-character records are read here; a span that carries just its text string
        // adds nothing.
        if (is_visible_marker_code_point(c.code_point)) utf8::append(glyphs, c.code_point);
      }
    }
  }
  return glyphs;
}

ListNumberingStyle DocxListNumbering::build_refreshed_list_numbering_style(const ListObject& list) {
  ListNumberingStyle style = list.numbering;
  if (style.levels.empty()) return style;
  std::map<int, Color> first_colour;
  for (std::size_t i = 0; i < list.marker_objects.size(); ++i) {
    // Without this skip an unnumbered item would report level 0 and its marker colour would be
    // compared with that level's real markers.
    if (is_unnumbered_item(list, i)) continue;
    const int level = item_level(list, i);
    if (level >= static_cast<int>(style.levels.size())) continue;
    const std::optional<Style> marker = find_prefix_style_for_item(list, i);
    if (!marker) continue;
    // emplace keeps the first colour seen on a level, so markers in red, red and blue set the flag
    // at the third one. A flag already set in the copied style is never cleared.
    const auto [seen, inserted] = first_colour.emplace(level, marker->color);
    if (!inserted && !same_rgb(seen->second, marker->color)) {
      style.levels[static_cast<std::size_t>(level)].color_unset = true;
    }
  }
  return style;
}

std::vector<int> DocxListNumbering::resolve_list_first_numbering_starts(const ListObject& list,
                                                                       const ListNumberingStyle& style) {
  for (const ListItemInfo& record : list.items) {
    if (!record.number_path.empty()) return {record.number_path.begin(), record.number_path.end()};
    if (record.level < 0) continue;
    const int value = record.first_marker_value > 0 ? record.first_marker_value : record.second_marker_value;
    // An item without a positive value, or deeper than the style's levels, decides nothing and the
    // search moves on to the next one.
    if (value <= 0 || record.level >= static_cast<int>(style.levels.size())) continue;
    std::vector<int> starts;
    // Levels above the item use their own start, or 1 when it is not positive: an item at level 2
    // with value 4 under starts 0 and 3 gives 1, 3, 4.
    for (int k = 0; k < record.level; ++k) {
      const int start = style.levels[static_cast<std::size_t>(k)].level;
      starts.push_back(start > 0 ? start : 1);
    }
    starts.push_back(value);
    return starts;
  }
  return {};
}

void DocxListNumbering::apply_starts(ListNumberingStyle& style, const std::vector<int>& starts) {
  // Surplus starts are ignored, and levels beyond the given starts keep their values.
  const std::size_t count = std::min(starts.size(), style.levels.size());
  for (std::size_t k = 0; k < count; ++k) style.levels[k].level = starts[k];
}

void DocxListNumbering::complete_chain_style(ListNumberingStyle& chain, const ListNumberingStyle& later) {
  if (chain.name.empty()) chain.name = later.name;
  const std::size_t shared = std::min(chain.levels.size(), later.levels.size());
  for (std::size_t k = 0; k < shared; ++k) complete_level(chain.levels[k], later.levels[k]);
  // With two levels in the chain and four in the later list, the first two are completed and the
  // last two copied; if the chain has as many or more, the range is empty.
  chain.levels.insert(chain.levels.end(), later.levels.begin() + static_cast<std::ptrdiff_t>(shared),
                      later.levels.end());
}

bool DocxListNumbering::path_continues(const std::vector<int>& previous, const std::vector<int>& path) {
  // A missing path on either side cannot contradict the sequence, so it counts as continuing.
  if (previous.empty() || path.empty()) return true;
  const std::size_t k = previous.size() - 1;
  const std::size_t l = path.size() - 1;
  if (l > k) {
    // Going deeper must keep the whole previous path and open every new level at 1: 2.1.1 follows
    // 2, but 2.2 does not.
    return equal_prefix(previous, path, k + 1) &&
           std::all_of(path.begin() + static_cast<std::ptrdiff_t>(k + 1), path.end(), [](int v) { return v == 1; });
  }
  // At the same or a shallower depth only the last part advances, by exactly one: 2.5 follows
  // 2.4.1, while a repeated path does not continue.
  return equal_prefix(previous, path, l) && path[l] == previous[l] + 1;
}

}  // namespace morvent::utils
