#pragma once

#include <cstdint>
#include <vector>

#include "analysis/lists/bullet_geometry.h"
#include "analysis/lists/match_record.h"
#include "model/list_object.h"

// One-level bullet lists from a block of lines: by matched bullet markers or by a dominant
// symbol bullet's columns. Lines that start at the marker column without being items of the
// bullet are cut off into `overflow` groups (when given).
namespace morvent::core {

using BulletOverflow = std::vector<std::vector<nimbel::common::TextLine>>;

// The first line matched a bullet and there are two or more matches. Lines move into the list.
bool BuildMatchedBulletList(nimbel::common::ListObject& list, const std::vector<utils::MatchResult>& matches,
                            std::vector<nimbel::common::TextLine>& lines, BulletOverflow* overflow);
// A block whose column evidence names `bullet`. On false every line is still in `lines`.
bool BuildSymbolBulletList(nimbel::common::ListObject& list, const nimbel::common::Char& bullet,
                           std::vector<nimbel::common::TextLine>& lines, BulletOverflow* overflow);
// The item's lines become one body (with its marker moved out); `item_lines` ends empty.
void FlushBulletItem(nimbel::common::ListObject& list, std::vector<nimbel::common::TextLine>& item_lines,
                     std::uint32_t bullet);
// The list's single bullet level, styled from span `first`, for bullet `bullet` and level text `text`.
void set_bullet_level_style(nimbel::common::ListObject& list, const nimbel::common::TextSpan& first,
                            std::uint32_t bullet, const std::string& text);

}  // namespace morvent::core
