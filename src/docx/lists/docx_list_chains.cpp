/*
 * Joins lists that continue one another across the pages of a document into chains and gives each
 * list its chain's id. Each list is visited once in document order: its start is compared with the
 * ends of recently active chains, and it either merges into the first that fits or opens a new
 * one. The visiting order matters, because every merge moves the chain's end and completes its
 * style. Only after the last list are the merged levels handed to the callback.
 */
#include "docx/lists/docx_list_chains.h"

#include <algorithm>
#include <string>

#include "analysis/page_layout/docx/list_numbering_styles.h"
#include "model/page_lists.h"

namespace morvent::core {

namespace {

using nimbel::common::LevelNumFmt;
using nimbel::common::ListNumberingStyle;
using nimbel::common::ListObject;
using nimbel::common::ObjectType;
using utils::DocxListNumbering;

// Chains each level keeps open for lists to continue, most recently active first; the search
// therefore stays linear in the number of lists.
constexpr std::size_t kOpenChainsPerLevel = 8;

// Points into the document and owns nothing, so the document's lists must stay in place until the
// pass is over.
struct PendingDocxList {
  ListObject* list = nullptr;
  DocxListBoundaryInfo start;
  DocxListBoundaryInfo end;
};

// One chain while the pass runs: its first list's identity and the style its lists merge into.
struct DocxListChainState {
  // Equals the chain's index in `chains_`, which lets an id be used directly as a subscript.
  int chain_id = -1;
  ObjectType list_type = ObjectType::kUnknown;
  int32_t variant_code = 0;
  std::string marker_text;
  ListNumberingStyle style;
  DocxListBoundaryInfo last_end;
};

bool is_bullet(const DocxListBoundaryInfo& info) { return info.num_fmt == LevelNumFmt::kBullet; }

// Dotted numbers decide when both hold one number per level up to their own.
bool segments_decide(const DocxListBoundaryInfo& last, const DocxListBoundaryInfo& start) {
  // A path of the wrong length is not trusted: at level 1, {2, 3} qualifies and {3} does not.
  return !last.segments.empty() && !start.segments.empty() &&
         last.segments.size() == static_cast<std::size_t>(last.level) + 1 &&
         start.segments.size() == static_cast<std::size_t>(start.level) + 1;
}

// Without full paths on both sides, plain numbers decide: 3 then 4 on the same level continues,
// and so does a deeper level starting at 1. A return to a higher level can't be confirmed without
// paths, and bullets never continue this way.
bool numbers_continue(const DocxListBoundaryInfo& last, const DocxListBoundaryInfo& start) {
  if (segments_decide(last, start)) return DocxListNumbering::path_continues(last.segments, start.segments);
  if (is_bullet(last) || is_bullet(start) || last.number <= 0 || start.number <= 0) return false;
  if (start.level == last.level) return start.number == last.number + 1;
  return start.number == 1 && start.level > last.level;
}

bool levels_compatible(const ListNumberingStyle& chain, const ListNumberingStyle& list) {
  // Levels only one side has are not compared, so a chain with two levels accepts a list with
  // three if the first two agree.
  const std::size_t shared = std::min(chain.levels.size(), list.levels.size());
  for (std::size_t i = 0; i < shared; ++i) {
    const nimbel::common::ListLevelStyle& a = chain.levels[i];
    const nimbel::common::ListLevelStyle& b = list.levels[i];
    if (a.num_fmt != b.num_fmt || a.level_text != b.level_text || !are_docx_list_levels_compatible(a, b)) {
      return false;
    }
  }
  return true;
}

bool continues(const DocxListChainState& chain, const ListObject& list, const DocxListBoundaryInfo& start) {
  if (!chain.last_end.valid || !start.valid) return false;
  if (chain.list_type != list.type || chain.variant_code != list.marker_format) return false;
  if (chain.style.name != list.numbering.name) return false;
  // Marker text is part of a bullet list's identity only; in an ordered list it may differ without
  // breaking the chain.
  if (list.type == ObjectType::kUnorderedList && chain.marker_text != list.marker_text) return false;
  return levels_compatible(chain.style, list.numbering) && numbers_continue(chain.last_end, start);
}

class DocxListChainPass {
 public:
  void visit(ListObject& list) {
    PendingDocxList pending{&list, get_docx_list_boundary_info(list, true), get_docx_list_boundary_info(list, false)};
    // A list with no numbered item counts as level 0. It can't continue a chain, so it always
    // opens its own.
    const int start_level = pending.start.valid ? pending.start.level : 0;
    const int end_level = pending.end.valid ? pending.end.level : start_level;
    // Clears any id from an earlier run before the search.
    list.chain_id = -1;
    int found_level = -1;
    const int found = find_chain(list, pending.start, start_level, found_level);
    if (found >= 0) {
      merge(chains_[static_cast<std::size_t>(found)], list, pending.end);
      list.chain_id = found;
    } else {
      list.chain_id = open_chain(list, pending.end);
    }
    pending_.push_back(std::move(pending));
    // A continued chain is marked from the level it was found at: found at level 0 by a list that
    // ends at level 1, it becomes the most recent on both.
    mark_active(list.chain_id, found >= 0 ? found_level : start_level, end_level);
  }

  // Each chain's lists in visiting order, with each of its merged levels in turn.
  void hand_chains_to(const DocxListChainCallback& callback) {
    std::vector<std::vector<ListObject*>> lists(chains_.size());
    for (const PendingDocxList& pending : pending_) {
      if (pending.list->chain_id >= 0) lists[static_cast<std::size_t>(pending.list->chain_id)].push_back(pending.list);
    }
    for (DocxListChainState& chain : chains_) {
      std::vector<nimbel::common::ListLevelStyle>& levels = chain.style.levels;
      // A style may hold more levels than a chain keeps, or fewer; only levels that exist on both
      // counts are handed over.
      const std::size_t count = std::min(levels.size(), static_cast<std::size_t>(kDocxListChainLevels));
      for (std::size_t i = 0; i < count; ++i) callback(lists[static_cast<std::size_t>(chain.chain_id)], i, levels[i]);
    }
  }

 private:
  // The most recent open chain the list continues, searched from its start level up to level
  // 0; -1 when none does. `found_level` is the level it was found at.
  int find_chain(const ListObject& list, const DocxListBoundaryInfo& start, int start_level, int& found_level) const {
    if (open_chains_.empty()) return -1;
    // A list starting at level 2 looks at levels 2, 1 and 0, because a sublist may continue a
    // chain last active on a parent level. The upper bound keeps the search within the levels
    // opened so far.
    for (int level = std::min(static_cast<int>(open_chains_.size()) - 1, start_level); level >= 0; --level) {
      for (int id : open_chains_[static_cast<std::size_t>(level)]) {
        if (id < 0 || id >= static_cast<int>(chains_.size())) continue;
        if (continues(chains_[static_cast<std::size_t>(id)], list, start)) {
          found_level = level;
          return id;
        }
      }
    }
    return -1;
  }

  int open_chain(const ListObject& list, const DocxListBoundaryInfo& end) {
    // The reference holds only until `chains_` grows again, so the chain is filled in and left
    // before the next one is opened.
    DocxListChainState& chain = chains_.emplace_back();
    chain.chain_id = static_cast<int>(chains_.size()) - 1;
    chain.list_type = list.type;
    chain.variant_code = list.marker_format;
    chain.marker_text = list.marker_text;
    chain.style = list.numbering;
    // The copied id belongs to the first list's own numbering, not to the merged style.
    chain.style.id = -1;
    chain.last_end = end;
    return chain.chain_id;
  }

  static void merge(DocxListChainState& chain, const ListObject& list, const DocxListBoundaryInfo& end) {
    // The style grows with each list, so later lists are compared with all that the chain has
    // gathered and not just its first list.
    DocxListNumbering::complete_chain_style(chain.style, list.numbering);
    chain.style.id = -1;
    if (end.valid) chain.last_end = end;
  }

  // The chain becomes the most recent one of every level from `from` to `to`.
  void mark_active(int chain_id, int from, int to) {
    if (from < 0 || chain_id < 0 || from > to) return;
    if (open_chains_.size() < static_cast<std::size_t>(to) + 1) open_chains_.resize(static_cast<std::size_t>(to) + 1);
    for (int level = from; level <= to; ++level) {
      std::vector<int>& open = open_chains_[static_cast<std::size_t>(level)];
      // Removing the id first keeps it unique per level: {4, 2, 1} becomes {2, 4, 1} when chain 2
      // is active again. Past eight entries the least recent drops out; it keeps its lists but can
      // no longer be continued from this level.
      std::erase(open, chain_id);
      open.insert(open.begin(), chain_id);
      if (open.size() > kOpenChainsPerLevel) open.resize(kOpenChainsPerLevel);
    }
  }

  // Chains are only appended, never removed or reordered, since ids are positions in here.
  std::vector<DocxListChainState> chains_;  // by chain id
  std::vector<std::vector<int>> open_chains_;  // by level
  std::vector<PendingDocxList> pending_;       // in visiting order
};

}  // namespace

void assign_docx_list_chain_ids(nimbel::common::Document& document, bool group_chains,
                                const DocxListChainCallback& callback) {
  // The state lasts for one call, so ids start at 0 for each document.
  DocxListChainPass pass;
  for (const nimbel::common::Page& page : document.pages) {
    nimbel::common::for_each_list_object(page, [&pass](ListObject& list) { pass.visit(list); });
  }
  // Ids are assigned even when chains are not grouped. The hand-over waits for the last page
  // because any list may still change a chain's style.
  if (group_chains && callback) pass.hand_chains_to(callback);
}

}  // namespace morvent::core
