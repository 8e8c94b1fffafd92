#include "docx/maker/list_item_numbering.h"

#include <algorithm>
#include <string>
#include <utility>

#include "analysis/page_layout/docx/list_numbering_styles.h"
#include "docx/model/document.h"
#include "font/font_adjuster.h"
#include "font/word_family_name.h"

namespace morvent::conversion::docx {

namespace {

using nimbel::common::LevelNumFmt;
using nimbel::common::ListItemInfo;
using nimbel::common::ListLevelStyle;
using nimbel::common::ListNumberingStyle;
using utils::DocxListNumbering;

const ListLevelStyle* level_at(const ListNumberingStyle& style, int level) {
  if (level < 0 || level >= static_cast<int>(style.levels.size())) return nullptr;
  return &style.levels[static_cast<std::size_t>(level)];
}

// The number path cut or padded with 1s to `level` + 1 entries; an empty path stays empty.
std::vector<int> fitted_path(const ListItemInfo* record, int level) {
  std::vector<int> path;
  if (record != nullptr) path.assign(record->number_path.begin(), record->number_path.end());
  if (!path.empty()) path.resize(static_cast<std::size_t>(level) + 1, 1);
  return path;
}

void take_marker_run(ListLevelStyle& level, const ListLevelStyle& marker) {
  level.bold = marker.bold;
  level.italic = marker.italic;
  level.underline = marker.underline;
  level.strike = marker.strike;
  level.size_half_points = marker.size_half_points;
  level.font_hint = marker.font_hint;
  level.ascii_font = marker.ascii_font;
  level.east_asia_font = marker.east_asia_font;
  level.h_ansi_font = marker.h_ansi_font;
  level.cs_font = marker.cs_font;
  level.color = marker.color;
  level.spacing_twips = marker.spacing_twips;
  level.scale_percent = marker.scale_percent;
  level.marker_style_set = marker.marker_style_set;
}

bool is_parenthesised_counting(const ListLevelStyle* level) {
  return level != nullptr && level->num_fmt == LevelNumFmt::kChineseCounting &&
         (level->level_text == "(%1)" || level->level_text == "\xEF\xBC\x88%1\xEF\xBC\x89");
}

// True when the PDF font `name` is what the family key `key` was made from.
bool is_source_of(const std::string& name, const std::string& key) {
  using font::FontAdjuster;
  return !name.empty() &&
         FontAdjuster::normalize_font_name(
             FontAdjuster::map_cjk_font_name(FontAdjuster::map_base14_font_name(name))) == key;
}

}  // namespace

void name_level_fonts(ListLevelStyle& level) {
  const std::string source = is_source_of(level.east_asia_font, level.ascii_font) ? level.east_asia_font : "";
  for (std::string* name : {&level.ascii_font, &level.h_ansi_font, &level.cs_font}) {
    if (!name->empty()) *name = font::WordFamilyName::of(*name, source);
  }
  if (!level.east_asia_font.empty()) level.east_asia_font = font::WordFamilyName::of(level.east_asia_font);
}

int register_list_numbering_style(razizov::model::Doc& doc, ListNumberingStyle& style,
                                  razizov::model::TextFrame* frame) {
  ListNumberingStyle named = style;
  named.id = 0;
  for (ListLevelStyle& level : named.levels) name_level_fonts(level);
  if (frame != nullptr) {
    doc.appendCustomNumberingInTextFrame(named, *frame);
  } else {
    doc.appendCustomNumbering(named);
  }
  style.id = named.id;
  style.name = std::move(named.name);
  return style.id;
}

ListItemNumbering::ListItemNumbering(razizov::model::Doc& doc, razizov::model::TextFrame* frame,
                                     nimbel::common::ListObject& list, int numbering_id,
                                     const ListNumberingStyle* chain_style)
    : doc_(doc),
      frame_(frame),
      list_(list),
      list_id_(numbering_id),
      original_(list.numbering),
      working_(chain_style != nullptr && !chain_style->levels.empty() ? *chain_style : list.numbering),
      current_id_(numbering_id) {
  working_.id = numbering_id;
  current_ = working_;
}

ListItemNumber ListItemNumbering::number_item(std::size_t item, bool& check_box_struck) {
  const ListItemInfo* record = item < list_.items.size() ? &list_.items[item] : nullptr;
  const int level = item_word_level(item);
  const std::vector<int> path = fitted_path(record, level);
  if (level == 0) {
    reset_to_list_numbering();
  } else if (path.empty()) {
    restart_deeper_level(item, level);
  } else if (restart_level_ >= 0) {
    reset_to_list_numbering();
  }
  if (path_seen_ && !path.empty() && !DocxListNumbering::path_continues(previous_path_, path)) {
    restart_discontinued_path(path);
  }
  ListItemNumber out{level, current_id_, DocxListNumbering::find_prefix_style_for_item(list_, item)};
  out.numbering_id = bullet_glyph_numbering(item, level, out.numbering_id);
  out.numbering_id =
      struck_counting_numbering(item, level, path, out.marker_style, check_box_struck, out.numbering_id);
  if (!path.empty()) {
    previous_path_ = path;
    path_seen_ = true;
  }
  previous_level_ = level;
  return out;
}

int ListItemNumbering::item_word_level(std::size_t item) const {
  const int level = DocxListNumbering::item_level(list_, item);
  if (working_.levels.empty()) return std::max(level, 0);
  return std::clamp(level, 0, static_cast<int>(working_.levels.size()) - 1);
}

void ListItemNumbering::reset_to_list_numbering() {
  current_ = working_;
  current_id_ = list_id_;
  restart_level_ = -1;
}

void ListItemNumbering::restart_deeper_level(std::size_t item, int level) {
  const ListLevelStyle* working_level = level_at(working_, level);
  if (working_level != nullptr && working_level->num_fmt == LevelNumFmt::kBullet) {
    reset_to_list_numbering();
    return;
  }
  if (current_id_ != list_id_ && previous_level_ >= level && restart_level_ == level) return;
  ListNumberingStyle restarted = working_;
  if (level < static_cast<int>(restarted.levels.size())) {
    const int second = item < list_.items.size() ? list_.items[item].second_marker_value : 0;
    restarted.levels[static_cast<std::size_t>(level)].level = second >= 2 ? second : 1;
  }
  if (register_style(restarted) > 0) {
    current_ = restarted;
    restart_level_ = level;
    current_id_ = restarted.id;
  }
}

void ListItemNumbering::restart_discontinued_path(const std::vector<int>& path) {
  ListNumberingStyle restarted = current_;
  for (std::size_t k = 0; k < restarted.levels.size(); ++k) {
    restarted.levels[k].level = k < path.size() ? path[k] : 1;
  }
  if (register_style(restarted) > 0) {
    current_ = restarted;
    current_id_ = restarted.id;
    list_.numbering.id = restarted.id;
  }
  previous_path_.clear();
  path_seen_ = false;
}

int ListItemNumbering::bullet_glyph_numbering(std::size_t item, int level, int numbering_id) {
  const ListLevelStyle* current_level = level_at(current_, level);
  if (current_level == nullptr || current_level->num_fmt != LevelNumFmt::kBullet) return numbering_id;
  const std::string glyphs = DocxListNumbering::marker_glyphs(list_, item);
  if (glyphs.empty() || glyphs == current_level->level_text) return numbering_id;
  ListNumberingStyle own = current_;
  ListLevelStyle& own_level = own.levels[static_cast<std::size_t>(level)];
  own_level.level_text = glyphs;
  if (item < list_.level_styles.size() && list_.level_styles[item].marker_style_set) {
    take_marker_run(own_level, list_.level_styles[item]);
  }
  return register_style(own) > 0 ? own.id : numbering_id;
}

int ListItemNumbering::struck_counting_numbering(std::size_t item, int level, const std::vector<int>& path,
                                                 const std::optional<nimbel::common::Style>& marker,
                                                 bool& check_box_struck, int numbering_id) {
  const ListLevelStyle* current_level = level_at(current_, level);
  if (!is_parenthesised_counting(current_level)) return numbering_id;
  const bool struck = (marker && marker->strike_through) || check_box_struck;
  check_box_struck = false;
  if (!struck || current_level->strike) return numbering_id;
  const ListItemInfo* record = item < list_.items.size() ? &list_.items[item] : nullptr;
  int start = 1;
  if (static_cast<std::size_t>(level) < path.size() && path[static_cast<std::size_t>(level)] >= 1) {
    start = path[static_cast<std::size_t>(level)];
  } else if (record != nullptr && record->first_marker_value > 0) {
    start = record->first_marker_value;
  } else if (record != nullptr && record->second_marker_value > 0) {
    start = record->second_marker_value;
  }
  ListNumberingStyle own = current_;
  own.levels[static_cast<std::size_t>(level)].strike = true;
  own.levels[static_cast<std::size_t>(level)].level = start;
  return register_style(own) > 0 ? own.id : numbering_id;
}

int ListItemNumbering::register_style(ListNumberingStyle& style) {
  return register_list_numbering_style(doc_, style, frame_);
}

}  // namespace morvent::conversion::docx
