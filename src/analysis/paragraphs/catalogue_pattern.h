#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "analysis/text/catalogue_leader.h"

namespace morvent::core {

// Where the parts of a table-of-contents entry lie in its line text (offsets in wide chars).
struct CatalogueEntryMatch {
  std::size_t title_length = 0;  // the title starts the line
  std::size_t leader_begin = 0;
  std::size_t leader_length = 0;
  std::size_t label_begin = 0;
  std::size_t label_length = 0;
};

// Full match of an entry line: a title, white space, a leader of leader chars or ?, white
// space, a page label of ASCII letters and digits, white space. The title is the shortest
// prefix for which the rest matches and holds no line terminator. The scan is linear and
// uses no recursion, so any line length is ordinary input.
std::optional<CatalogueEntryMatch> match_catalogue_entry(std::wstring_view text);

// The title length without a leader spaced out by blanks (". . . ."), which the match leaves in
// the title: at least two leader chars, each after a blank, counting the matched leader when a
// blank parts it from the title. The match's title length when there is no such leader.
std::size_t title_length_before_spaced_leader(std::wstring_view text, const CatalogueEntryMatch& match);

}  // namespace morvent::core
