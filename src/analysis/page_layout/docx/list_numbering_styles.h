#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/list_object.h"

namespace morvent::utils {

// The Word numbering decisions of one list object: item levels, marker styles and colours,
// the starts a list opens with, and how lists of one export chain complete each other's levels.
class DocxListNumbering {
 public:
  // The item's level when detected, else its number path's depth, else 0 (also without record).
  static int item_level(const nimbel::common::ListObject& list, std::size_t item);
  // A record without level, path or number format: written without numbering.
  static bool is_unnumbered_item(const nimbel::common::ListObject& list, std::size_t item);
  // Written without a marker: an unnumbered item, or the lone item of a list whose number is
  // written out in words ("first", "one") or as a chicago mark.
  static bool is_marker_less_item(const nimbel::common::ListObject& list, std::size_t item);
  // Not a blank, tab, ideographic space or control character.
  static bool is_visible_marker_code_point(char32_t cp);
  // The style of the first span of marker text `item` that holds a visible character.
  static std::optional<nimbel::common::Style> find_prefix_style_for_item(
      const nimbel::common::ListObject& list, std::size_t item);
  // The visible characters of marker text `item` in UTF-8 (empty without such a text).
  static std::string marker_glyphs(const nimbel::common::ListObject& list, std::size_t item);
  // The list's numbering style with the mixed-colour flag set on every level whose markers
  // are printed in more than one colour.
  static nimbel::common::ListNumberingStyle build_refreshed_list_numbering_style(
      const nimbel::common::ListObject& list);
  // The starts of the first item that decides them: its number path, or the level starts up to
  // its level followed by its marker value. Empty when no item decides.
  static std::vector<int> resolve_list_first_numbering_starts(
      const nimbel::common::ListObject& list, const nimbel::common::ListNumberingStyle& style);
  static void apply_starts(nimbel::common::ListNumberingStyle& style, const std::vector<int>& starts);
  // Fills what a chain's style leaves open from a later list of the chain; appends its extra levels.
  static void complete_chain_style(nimbel::common::ListNumberingStyle& chain,
                                   const nimbel::common::ListNumberingStyle& later);
  // Whether number path `path` follows `previous` (1.2 after 1.1, 1.1 after 1, 2 after 1.3).
  static bool path_continues(const std::vector<int>& previous, const std::vector<int>& path);
};

}  // namespace morvent::utils
