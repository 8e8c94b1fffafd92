#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "model/list_object.h"

namespace razizov::model {
class Doc;
class TextFrame;
}  // namespace razizov::model

namespace morvent::conversion::docx {

// The numbering of one list item's paragraph.
struct ListItemNumber {
  int level = 0;         // Word level of the item's paragraph
  int numbering_id = 0;  // numbering id of the item's paragraph
  std::optional<nimbel::common::Style> marker_style;
};

// The level's four marker fonts as family names a word processor matches. The East Asian slot
// may hold the marker's source font name; it names the ASCII font's source when both give one key.
void name_level_fonts(nimbel::common::ListLevelStyle& level);

// Registers a copy of a numbering style in the document (inside `frame` when given) and returns
// the new id; 0 when the style has no level.
int register_list_numbering_style(razizov::model::Doc& doc, nimbel::common::ListNumberingStyle& style,
                                  razizov::model::TextFrame* frame);

// The numbering of one list's items, item by item: restarts of deeper levels, restarts where a
// number path does not continue the previous one, bullet glyphs of their own and struck
// parenthesised Chinese counting each register a numbering of their own.
class ListItemNumbering {
 public:
  // `chain_style` is the export chain's style when the list belongs to one.
  ListItemNumbering(razizov::model::Doc& doc, razizov::model::TextFrame* frame, nimbel::common::ListObject& list,
                    int numbering_id, const nimbel::common::ListNumberingStyle* chain_style);

  // Numbers item `item`; `check_box_struck` is the maker's flag, cleared for a parenthesised
  // Chinese counting level.
  ListItemNumber number_item(std::size_t item, bool& check_box_struck);

  // The style in force and the list's own style, for the item's indents and marker run.
  const nimbel::common::ListNumberingStyle& current_style() const { return current_; }
  const nimbel::common::ListNumberingStyle& original_style() const { return original_; }

 private:
  int item_word_level(std::size_t item) const;
  void reset_to_list_numbering();
  void restart_deeper_level(std::size_t item, int level);
  void restart_discontinued_path(const std::vector<int>& path);
  int bullet_glyph_numbering(std::size_t item, int level, int numbering_id);
  int struck_counting_numbering(std::size_t item, int level, const std::vector<int>& path,
                                const std::optional<nimbel::common::Style>& marker, bool& check_box_struck,
                                int numbering_id);
  int register_style(nimbel::common::ListNumberingStyle& style);

  razizov::model::Doc& doc_;
  razizov::model::TextFrame* frame_;
  nimbel::common::ListObject& list_;
  int list_id_;
  nimbel::common::ListNumberingStyle original_;
  nimbel::common::ListNumberingStyle working_;
  nimbel::common::ListNumberingStyle current_;
  int current_id_;
  int restart_level_ = -1;
  int previous_level_ = -1;
  std::vector<int> previous_path_;
  bool path_seen_ = false;
};

}  // namespace morvent::conversion::docx
