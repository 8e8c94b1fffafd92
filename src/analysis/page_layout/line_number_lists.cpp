/*
 * Turns a page's line numbers into plain text leading their body lines instead of list markers or
 * separate number lines. One number column is detected over all objects, and without it nothing
 * changes. Three passes then share that column: lines holding only a number move onto the body
 * line beside them, lists whose markers are all line numbers become paragraphs, and numbers
 * already inside a line are normalized last. The passes edit the object list in place, so each one
 * works on the results of those before it.
 */
#include "analysis/page_layout/line_number_lists.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "model/vel_logger.h"

namespace morvent::core {

using nimbel::common::ListObject;
using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::TextLine;
using nimbel::common::TextObject;

namespace {

// A detached number and its body line overlap by this share of the lower one, at least 0.5 pt.
constexpr float kMinRowOverlapShare = 0.35f;
constexpr float kMinRowOverlap = 0.5f;
// The body starts at least this far (pt) right of its number.
constexpr float kMinNumberGap = 3.0f;

// --- Detached number lines -------------------------------------------------------------------

struct LineAt {
  // Both are indices, into the object list and into that object's lines, so they hold only until
  // something is erased from either.
  std::size_t object = 0;
  std::size_t line = 0;
};

// The widest gap (pt) between a number of height h and its body: max(30, min(100, 10 h)).
float max_number_gap(float number_height) { return std::max(30.0f, std::min(100.0f, 10.0f * number_height)); }

// The closest body line on the number's row to its right, among the other text objects.
std::optional<LineAt> body_line_beside(const std::vector<PageObject>& objects, std::size_t number_object,
                                       const TextLine& number) {
  std::optional<LineAt> best;
  float best_gap = 0.0f;
  for (std::size_t o = 0; o < objects.size(); ++o) {
    const TextObject* text = objects[o].get_text();
    if (o == number_object || text == nullptr) continue;
    for (std::size_t l = 0; l < text->lines.size(); ++l) {
      const TextLine& line = text->lines[l];
      // A line that is itself a bare number is no body, so two numbers side by side never pair up.
      if (!line.rect.valid() || parse_docx_ascii_decimal_token(line.get_text())) continue;
      const float overlap = std::min(line.rect.bottom, number.rect.bottom) - std::max(line.rect.top, number.rect.top);
      const float smaller = std::min(line.rect.height(), number.rect.height());
      // For heights of 10 and 8 the overlap must reach 0.35 * 8 = 2.8 pt; for a height of 1 the
      // share gives only 0.35, so the 0.5 pt floor applies.
      if (overlap < std::max(kMinRowOverlapShare * smaller, kMinRowOverlap)) continue;
      const float gap = line.rect.left - number.rect.right;
      // A number 8 pt high accepts gaps from 3 to 80 pt; at 2 pt the limit is raised to 30, at 12
      // pt it is capped at 100.
      if (gap < kMinNumberGap || gap > max_number_gap(number.rect.height())) continue;
      // The strict comparison keeps the first line found when two gaps are equal.
      if (!best || gap < best_gap) {
        best = LineAt{o, l};
        best_gap = gap;
      }
    }
  }
  return best;
}

// The text's lines without the marked ones; its box the union of those left.
void erase_lines(PageObject& object, std::vector<std::size_t> marked) {
  TextObject& text = *object.get_text();
  std::sort(marked.rbegin(), marked.rend());
  marked.erase(std::unique(marked.begin(), marked.end()), marked.end());
  for (const std::size_t i : marked) text.lines.erase(text.lines.begin() + static_cast<std::ptrdiff_t>(i));
  // A text left without lines keeps its old box; the caller drops the whole object.
  if (text.lines.empty()) return;
  text.rect = {};
  for (const TextLine& line : text.lines) {
    if (line.rect.valid()) text.rect.union_rect(line.rect, false);
  }
  object.rect = text.rect;
  text.recompute_source_paint_order();
}

// Works in three steps: collect the number lines, attach each to its body line, then erase.
// Erasing during the second step would shift the indices that the collected entries and the body
// search rely on.
void merge_docx_detached_line_number_rows(std::vector<PageObject>& objects, const DocxLineNumberColumn& column) {
  std::vector<LineAt> detached;
  for (std::size_t o = 0; o < objects.size(); ++o) {
    const TextObject* text = objects[o].get_text();
    if (text == nullptr) continue;
    for (std::size_t l = 0; l < text->lines.size(); ++l) {
      const TextLine& line = text->lines[l];
      const auto number = parse_docx_ascii_decimal_token(line.get_text());
      if (line.rect.valid() && number && is_in_docx_line_number_column(*number, line.rect, column)) {
        detached.push_back({o, l});
      }
    }
  }
  std::vector<std::vector<std::size_t>> removed(objects.size());
  for (const LineAt& at : detached) {
    const TextLine number = objects[at.object].get_text()->lines[at.line];
    const auto body = body_line_beside(objects, at.object, number);
    // A number with no body line beside it stays where it is.
    if (!body) continue;
    TextObject& body_text = *objects[body->object].get_text();
    prepend_docx_source_marker(body_text.lines[body->line], number);
    body_text.rect.union_rect(number.rect, false);
    removed[at.object].push_back(at.line);
  }
  for (std::size_t o = 0; o < objects.size(); ++o) {
    if (!removed[o].empty()) erase_lines(objects[o], removed[o]);
  }
  // Runs last because it shifts the object indices used above. It also drops texts that had no
  // lines to begin with.
  std::erase_if(objects, [](const PageObject& object) {
    const TextObject* text = object.get_text();
    return text != nullptr && text->lines.empty();
  });
}

// --- Lists of line numbers -------------------------------------------------------------------

// The first line with a valid box and runs.
const TextLine* marker_line(const TextObject& marker) {
  for (const TextLine& line : marker.lines) {
    if (line.rect.valid() && !line.spans.empty()) return &line;
  }
  return nullptr;
}

// Every marker must be a top-level decimal number inside the column; a single one that fails keeps
// the whole list, so an ordinary numbered list elsewhere on the page is left alone.
bool is_line_number_list(const ListObject& list, const DocxLineNumberColumn& column) {
  if (list.marker_objects.empty()) return false;
  for (std::size_t j = 0; j < list.marker_objects.size(); ++j) {
    const auto number = parse_docx_ascii_decimal_token(list.marker_objects[j].get_text(true));
    const TextLine* line = marker_line(list.marker_objects[j]);
    // The size test also protects the access to the item of the same index below.
    if (!number || line == nullptr || j >= list.items.size()) return false;
    if (list.items[j].level != 0 || list.items[j].num_fmt != nimbel::common::LevelNumFmt::kDecimal) return false;
    if (!is_in_docx_line_number_column(*number, line->rect, column)) return false;
  }
  // The rebuilt paragraph takes over lines only, so a list whose item bodies carry images is not
  // converted.
  return std::none_of(list.item_objects.begin(), list.item_objects.end(),
                      [](const TextObject& body) { return !body.images.empty(); });
}

// One paragraph of the items' lines, each item's first line led by its number and a tab.
std::optional<TextObject> line_number_list_text(const ListObject& list) {
  // Starting from a copy of the list's body keeps its other text properties; the lines are
  // collected anew from the items.
  TextObject text = list.body;
  text.type = ObjectType::kParagraph;
  text.lines.clear();
  text.images.clear();
  for (std::size_t j = 0; j < list.item_objects.size(); ++j) {
    // The number is added to a copy, so the source list stays unchanged.
    TextObject body = list.item_objects[j];
    if (body.lines.empty()) continue;
    const TextLine* number = j < list.marker_objects.size() ? marker_line(list.marker_objects[j]) : nullptr;
    if (number != nullptr) prepend_docx_source_marker(body.lines.front(), *number);
    text.lines.insert(text.lines.end(), body.lines.begin(), body.lines.end());
    if (j >= list.item_groups.size()) continue;
    for (const TextObject& paragraph : list.item_groups[j]) {
      text.lines.insert(text.lines.end(), paragraph.lines.begin(), paragraph.lines.end());
    }
  }
  if (text.lines.empty()) return std::nullopt;
  // The sort has to come before the removal of repeats, since unique compares neighbours only.
  // Lines with equal top and left keep their item order.
  std::stable_sort(text.lines.begin(), text.lines.end(), [](const TextLine& a, const TextLine& b) {
    if (a.rect.top != b.rect.top) return a.rect.top < b.rect.top;
    return a.rect.left < b.rect.left;
  });
  text.lines.erase(std::unique(text.lines.begin(), text.lines.end(), is_same_docx_line), text.lines.end());
  text.rect = {};
  for (const TextLine& line : text.lines) text.rect.union_rect(line.rect, false);
  text.recompute_source_paint_order();
  return text;
}

void restore_docx_line_number_list_text(std::vector<PageObject>& objects, const DocxLineNumberColumn& column) {
  for (PageObject& object : objects) {
    const ListObject* list = object.get_list();
    if (list == nullptr || !is_line_number_list(*list, column)) continue;
    std::optional<TextObject> text = line_number_list_text(*list);
    if (!text) continue;
    // The text's box is read here, before the text is moved into the payload below. Confidence,
    // num and the bookmark fields are carried over by hand, because the new object replaces the
    // old one entirely.
    PageObject paragraph(ObjectType::kParagraph, text->rect, object.confidence, object.num);
    paragraph.is_bookmark_target = object.is_bookmark_target;
    paragraph.bookmark_point = object.bookmark_point;
    paragraph.payload = std::make_unique<TextObject>(std::move(*text));
    // This ends the life of the list that the pointer above refers to; the paragraph owns its own
    // lines by then.
    object = std::move(paragraph);
  }
}

// --- Numbers integrated into body lines ------------------------------------------------------

void normalize_docx_integrated_line_number_tabs(std::vector<PageObject>& objects, const DocxLineNumberColumn& column) {
  utils::NumberingOptions options = line_number_options();
  options.useSeparators = true;
  options.requireBody = true;
  for (PageObject& object : objects) {
    if (ListObject* list = object.get_list()) {
      normalize_docx_integrated_line_numbers(list->body, column, options);
      for (auto& marker : list->marker_objects) normalize_docx_integrated_line_numbers(marker, column, options);
      for (auto& body : list->item_objects) normalize_docx_integrated_line_numbers(body, column, options);
      for (auto& group : list->item_groups) {
        for (auto& paragraph : group) normalize_docx_integrated_line_numbers(paragraph, column, options);
      }
    } else if (TextObject* text = object.get_text()) {
      // The object's box follows the text's only when the call reports true.
      if (normalize_docx_integrated_line_numbers(*text, column, options)) object.rect = text->rect;
    }
  }
}

}  // namespace

// Detection needs a chain of at least 16 consecutive numbers, so a page with fewer is left
// untouched. It runs once, before the passes alter the rows it reads.
void downgrade_docx_line_number_lists(std::vector<PageObject>& objects) {
  const std::optional<DocxLineNumberColumn> column = detect_docx_line_number_column(objects);
  if (!column) return;
  log_format(kLogDebug, "Line-number column found. numbers={}-{} edge={}", column->min_number, column->max_number,
             column->edge_x);
  merge_docx_detached_line_number_rows(objects, *column);
  // Must precede the last pass, which then handles the new paragraphs as texts and can update
  // their object boxes.
  restore_docx_line_number_list_text(objects, *column);
  normalize_docx_integrated_line_number_tabs(objects, *column);
}

}  // namespace morvent::core
