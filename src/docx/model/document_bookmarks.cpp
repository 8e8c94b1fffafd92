/*
 * Finds, adds and removes bookmarks across the body, headers and footers. inline_lists() gathers
 * the inline list of each paragraph to be searched, and the name query and the removal both walk
 * those lists, so they cover the same places in the same order. Bookmarks and hyperlinks hold
 * children of their own, so both walks are recursive. The two calls that add a bookmark work on a
 * single paragraph and need no search.
 */
#include <algorithm>
#include <iterator>

#include "docx/model/document.h"

namespace razizov::model {

namespace {

// Takes only paragraphs that stand directly in blocks; other kinds of block are passed over. The
// kind check is what makes the cast valid.
void add_paragraph_lists(const BlockList& blocks, std::vector<InlineList*>& lists) {
  for (const auto& block : blocks) {
    if (block && block->kind() == BlockKind::kParagraph) {
      lists.push_back(&static_cast<Paragraph&>(*block).inlines);
    }
  }
}

void add_part_lists(const HeaderFooterContent* part, std::vector<InlineList*>& lists) {
  // A null part is a header or footer that was never created.
  if (part) add_paragraph_lists(part->blocks, lists);
}

// Bookmark names of `list` in walk order: a bookmark's own name before the names inside it.
void collect_names(const InlineList& list, std::vector<std::string>& names) {
  for (const auto& node : list) {
    if (!node) continue;
    if (node->kind() == InlineKind::kHyperlink) {
      collect_names(static_cast<const Hyperlink&>(*node).children, names);
    } else if (node->kind() == InlineKind::kBookmark) {
      const auto& bookmark = static_cast<const Bookmark&>(*node);
      names.push_back(bookmark.name);
      collect_names(bookmark.children, names);
    }
  }
}

// Replaces every bookmark named `name` in `list` (and below it) by its children.
int unwrap_bookmarks(InlineList& list, const std::string& name) {
  int removed = 0;
  std::size_t i = 0;
  while (i < list.size()) {
    InlineNode* node = list[i].get();
    if (node && node->kind() == InlineKind::kHyperlink) {
      removed += unwrap_bookmarks(static_cast<Hyperlink*>(node)->children, name);
    } else if (node && node->kind() == InlineKind::kBookmark) {
      auto* bookmark = static_cast<Bookmark*>(node);
      // Children come first, so nested bookmarks of the same name all go: for a bookmark "a"
      // holding another "a" around some text, the inner one is unwrapped, then the outer, and the
      // count is 2.
      removed += unwrap_bookmarks(bookmark->children, name);
      if (bookmark->name == name) {
        // The children must be moved out before the erase, which destroys the bookmark that owns
        // them.
        InlineList promoted = std::move(bookmark->children);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(i),
                    std::make_move_iterator(promoted.begin()),
                    std::make_move_iterator(promoted.end()));
        ++removed;
        // Skipping the increment also suits an empty bookmark: index i then holds the next
        // sibling.
        continue;  // the scan goes on with the first promoted child
      }
    }
    ++i;
  }
  return removed;
}

}  // namespace

std::vector<InlineList*> Doc::inline_lists() {
  std::vector<InlineList*> lists;
  add_paragraph_lists(blocks, lists);
  add_part_lists(header_.get(), lists);
  add_part_lists(footer_.get(), lists);
  // A header shared by two sections puts its lists in twice, so its bookmark names are reported
  // twice. Removal still counts right, as the second pass finds nothing left.
  for (const RegisteredHF& reg : sectionHeaderFooters.registrations()) {
    add_part_lists(reg.header, lists);
    add_part_lists(reg.footer, lists);
  }
  return lists;
}

std::vector<std::string> Doc::bookmarkNames() const {
  std::vector<std::string> names;
  // The cast is needed because inline_lists() returns mutable lists for the removal; here they are
  // only read.
  for (const InlineList* list : const_cast<Doc*>(this)->inline_lists()) {
    collect_names(*list, names);
  }
  return names;
}

bool Doc::hasBookmark(const std::string& name) const {
  const std::vector<std::string> names = bookmarkNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

int Doc::removeBookmarksByName(const std::string& name) {
  int removed = 0;
  for (InlineList* list : inline_lists()) removed += unwrap_bookmarks(*list, name);
  return removed;
}

// The name is not compared with existing ones, so several bookmarks may share it.
Bookmark& Doc::appendBookmark(Paragraph& paragraph, const std::string& name) {
  return paragraph.emplaceInline<Bookmark>(name);
}

// With five inlines, first 1 and last 3 wrap items 1 and 2, leaving four entries with the bookmark
// at index 1. Both bounds are clamped to the list: first 7 and last 9 add an empty bookmark at the
// end.
Bookmark& Doc::wrapInBookmark(Paragraph& paragraph, std::size_t first, std::size_t last,
                              const std::string& name) {
  InlineList& list = paragraph.inlines;
  const std::size_t count = list.size();
  const std::size_t end = std::min(last, count);
  auto bookmark = std::make_unique<Bookmark>(name);
  Bookmark& ref = *bookmark;
  std::size_t at = std::min(first, count);
  if (first < end) {
    const auto begin_it = list.begin() + static_cast<std::ptrdiff_t>(first);
    const auto end_it = list.begin() + static_cast<std::ptrdiff_t>(end);
    bookmark->children.assign(std::make_move_iterator(begin_it), std::make_move_iterator(end_it));
    // Moving the children out left null pointers in this range; the erase takes them away before
    // the bookmark is put in their place.
    list.erase(begin_it, end_it);
    at = first;
  }
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(bookmark));
  return ref;
}

}  // namespace razizov::model
