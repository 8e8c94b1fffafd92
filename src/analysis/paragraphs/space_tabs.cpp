/*
 * Turns runs of generated spaces into tab marks where a drawing or image fills the gap they stand
 * in. The covered rectangles of the page are collected once, then the texts in its object lists
 * are repaired line by line. repair_line flattens a line into char locations, tests the gap
 * between neighbouring visible chars, and notes which chars to drop and which begin a tab.
 * rebuild_spans applies those notes in one go, so the recorded positions stay valid while the line
 * is still being examined.
 */
#include <algorithm>
#include <cstddef>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "analysis/paragraphs/paragraph_chars.h"
#include "analysis/paragraphs/span_pieces.h"
#include "analysis/paragraphs/text_parser.h"

namespace morvent::core {
namespace {

using nimbel::common::Char;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// One char of a line in reading order.
struct SourceCharLocation {
  std::size_t span;
  std::size_t index;
  // Refers into the line's own spans, so a location must not be used once rebuild_spans has
  // replaced them.
  const Char& c;
};

using CharPositions = std::set<std::pair<std::size_t, std::size_t>>;

// Every list of page objects the page holds, in the order the repair walks them.
void for_each_object_list(Page& page, const std::function<void(std::vector<PageObject>&)>& visit) {
  visit(page.objects);
  visit(page.header_objects);
  visit(page.footer_objects);
  for (auto& fat : page.fat_objects) visit(fat.members);
  for (auto& section : page.sections) {
    for (auto& column : section.columns) visit(column.objects);
  }
}

std::vector<Rect> covered_rects(Page& page) {
  std::vector<Rect> rects;
  for (const auto& group : page.path_groups) {
    if (group.bbox.valid()) rects.push_back(group.bbox);
  }
  for (const auto& image : page.images) {
    if (image.rect.valid()) rects.push_back(image.rect);
  }
  // An image may be listed both here and in page.images; a repeated rectangle does no harm, as
  // gap_qualifies asks for one match.
  for_each_object_list(page, [&rects](std::vector<PageObject>& objects) {
    for (const PageObject& object : objects) {
      if (object.get_image() != nullptr && object.rect.valid()) rects.push_back(object.rect);
    }
  });
  return rects;
}

void for_each_text(std::vector<PageObject>& objects, const std::function<void(TextObject&)>& repair) {
  for (PageObject& object : objects) {
    if (TextObject* text = object.get_text()) {
      repair(*text);
    } else if (auto* list = object.get_list()) {
      repair(list->body);
      for (TextObject& t : list->marker_objects) repair(t);
      for (TextObject& t : list->item_objects) repair(t);
      for (auto& group : list->item_groups) {
        for (TextObject& t : group) repair(t);
      }
    } else if (auto* catalogue = object.get_catalogue()) {
      repair(catalogue->heading);
      for (auto& entry : catalogue->entries) repair(entry.text);
    } else if (auto* table = object.get_table()) {
      repair(table->caption);
      for (auto& row : table->cell_texts) {
        for (TextObject& t : row) repair(t);
      }
    }
  }
}

// The generated spaces between y and x stand in a gap a covered rectangle fills.
bool gap_qualifies(const TextLine& line, const std::vector<SourceCharLocation>& chars, std::size_t f, std::size_t x,
                   const std::vector<Rect>& covered) {
  const Char& left = chars[f].c;
  const Char& right = chars[x].c;
  if (left.char_index < 0 || left.char_index >= right.char_index) return false;
  int32_t previous = left.char_index;
  for (std::size_t k = f + 1; k < x; ++k) {
    const Char& c = chars[k].c;
    // Indices must rise strictly but may skip: 10, 14, 20 passes and 10, 14, 14 does not. One
    // space from the source text, a tab or a line feed in the run also rejects the gap, so
    // authored whitespace is not dropped.
    if (!c.generated || !is_space_char(c.code_point) || c.char_index <= previous || c.char_index >= right.char_index) {
      return false;
    }
    previous = c.char_index;
  }
  if (!line.rect.valid() || !left.box.valid() || !right.box.valid() || left.box.right > right.box.left) return false;
  return std::any_of(covered.begin(), covered.end(), [&](const Rect& r) {
    // The rectangle must lie wholly inside the gap: between glyphs ending at 100 and starting at
    // 160, one from 110 to 150 fits and one from 90 to 150 does not. Vertically any real overlap
    // with the line is enough, but touching edges are not.
    return left.box.right <= r.left && r.right <= right.box.left && r.top < line.rect.bottom &&
           line.rect.top < r.bottom;
  });
}

// Rebuilds the line's spans: dropped chars go, a tab char begins a tab-marked piece.
void rebuild_spans(TextLine& line, const CharPositions& dropped, const CharPositions& tabs) {
  std::vector<TextSpan> spans;
  for (std::size_t si = 0; si < line.spans.size(); ++si) {
    const TextSpan& span = line.spans[si];
    TextSpan tabbed = empty_span_copy(span, true);
    tabbed.is_split_piece = true;
    tabbed.tab_count = 1;
    TextSpan piece = empty_span_copy(span, false);
    for (std::size_t ci = 0; ci < span.chars.size(); ++ci) {
      if (dropped.count({si, ci}) != 0) continue;
      if (tabs.count({si, ci}) != 0) {
        // No kept char precedes the tab char in this span, so there is nothing to cut and the mark
        // goes on the running piece. A count the span already had survives: 0 becomes 1, 2 stays
        // 2.
        if (piece.chars.empty()) {
          piece.is_split_piece = true;
          piece.tab_count = std::max(piece.tab_count, 1);
        } else {
          seal_span_piece(piece);
          spans.push_back(std::move(piece));
          // Refills the piece that was just moved away; the shell is copied because a span can
          // hold several tab chars.
          piece = tabbed;
        }
      }
      piece.chars.push_back(span.chars[ci]);
    }
    // A span whose chars were all dropped leaves no piece and disappears from the line.
    if (!piece.chars.empty()) {
      seal_span_piece(piece);
      spans.push_back(std::move(piece));
    }
  }
  line.spans = std::move(spans);
}

void repair_line(TextLine& line, const std::vector<Rect>& covered) {
  std::vector<SourceCharLocation> chars;
  for (std::size_t si = 0; si < line.spans.size(); ++si) {
    for (std::size_t ci = 0; ci < line.spans[si].chars.size(); ++ci) chars.push_back({si, ci, line.spans[si].chars[ci]});
  }
  std::vector<std::size_t> visible;
  for (std::size_t k = 0; k < chars.size(); ++k) {
    if (!is_tab_blank(chars[k].c.code_point)) visible.push_back(k);
  }
  CharPositions dropped;
  CharPositions tabs;
  for (std::size_t v = 1; v < visible.size(); ++v) {
    const std::size_t f = visible[v - 1];
    const std::size_t x = visible[v];
    // A distance below 2 means nothing stands between the two visible chars.
    if (x - f < 2 || !gap_qualifies(line, chars, f, x, covered)) continue;
    for (std::size_t k = f + 1; k < x; ++k) dropped.insert({chars[k].span, chars[k].index});
    // With A, two generated spaces and B in one span, chars 1 and 2 are dropped and 3 is marked;
    // the rebuilt line has A and then B with a tab count of 1.
    tabs.insert({chars[x].span, chars[x].index});
  }
  if (!tabs.empty()) rebuild_spans(line, dropped, tabs);
}

}  // namespace

void TextParser::restore_docx_generated_space_tabs(Page& page) {
  const std::vector<Rect> covered = covered_rects(page);
  // Without a covered rectangle no gap can qualify, so the walk over the texts is spared.
  if (covered.empty()) return;
  const auto repair = [&covered](TextObject& text) {
    for (TextLine& line : text.lines) repair_line(line, covered);
  };
  for_each_object_list(page, [&repair](std::vector<PageObject>& objects) { for_each_text(objects, repair); });
}

}  // namespace morvent::core
