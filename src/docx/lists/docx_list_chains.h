#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "docx/model/doc_numbering_domain.h"
#include "model/list_object.h"
#include "model/page.h"

// Which list objects of a document continue one another in Word: every list gets a chain id, and
// lists with one id are numbered as one Word numbering sequence.
namespace morvent::core {

// Levels a chain follows: those of a Word numbering (0..8). Deeper levels, such as the depth of a
// dotted number of thousands of parts, count as the deepest.
inline constexpr int kDocxListChainLevels = razizov::model::DocNumberingDomain::kMaxLevels;

// Where a list's first or last marked item stands in its numbering.
struct DocxListBoundaryInfo {
  bool valid = false;
  int32_t level = 0;   // below kDocxListChainLevels
  int32_t number = 0;  // the item's marker value, else its running number
  nimbel::common::LevelNumFmt num_fmt = nimbel::common::LevelNumFmt::kNone;
  std::vector<int32_t> segments;  // the numbers of a dotted marker, outermost first
};

// The first (`from_start`) or last item of the list that carries a level, a dotted number or a
// number format; not valid when there is none.
DocxListBoundaryInfo get_docx_list_boundary_info(const nimbel::common::ListObject& list, bool from_start);

// Two level fonts may stand in one chain: either is unnamed, or both give one list font key.
bool are_docx_list_fonts_compatible(std::string_view a, std::string_view b);
// Two level styles may stand in one chain: alignments agree (unless one is undetermined), fonts
// are compatible, sizes differ by at most 0.01 half-point, emphasis flags are equal.
bool are_docx_list_levels_compatible(const nimbel::common::ListLevelStyle& a, const nimbel::common::ListLevelStyle& b);

// Called per chain and level after the chains are known: the chain's lists in visiting order, the
// level, and the chain's merged level style (discarded afterwards).
using DocxListChainCallback = std::function<void(const std::vector<nimbel::common::ListObject*>& lists,
                                                 std::size_t level, nimbel::common::ListLevelStyle& chain_level)>;

// Gives every list of the document's pages a chain id (dense from 0, in creation order). With
// `group_chains`, then hands each chain's levels to `callback` when it holds a callable.
void assign_docx_list_chain_ids(nimbel::common::Document& document, bool group_chains,
                                const DocxListChainCallback& callback);

}  // namespace morvent::core
