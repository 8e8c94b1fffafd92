/*
 * Turns the outcome of list detection into page objects appended to the caller's vector, either
 * paragraphs or one list. Lines and lists are moved into the new objects, so callers give up their
 * contents. A list is written as such only when its parallel vectors agree in length; otherwise
 * its items fall back to paragraphs through the same EmitTextObject that serves trailing groups
 * and single lines.
 */
#include "analysis/lists/list_emitters.h"

#include <utility>

#include "analysis/geometry/glyph_box_union.h"
#include "model/vel_logger.h"

namespace morvent::core {

using nimbel::common::ListObject;
using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;

Rect union_of_line_boxes(const std::vector<TextLine>& lines) { return utils::get_max_rect(lines, &TextLine::rect); }

void EmitTextObject(std::vector<PageObject>& objects, int32_t number, float confidence, std::vector<TextLine>&& lines) {
  if (lines.empty()) return;
  // The box has to be taken before the lines are moved away below.
  const Rect box = union_of_line_boxes(lines);
  PageObject& added = objects.emplace_back(ObjectType::kParagraph, box, confidence, number);
  TextObject& text = *added.get_text();
  text.lines = std::move(lines);
  lines.clear();
}

void EmitTextObjectsPerLine(std::vector<PageObject>& objects, int32_t number, float confidence,
                            std::vector<TextLine>&& lines) {
  for (TextLine& line : lines) {
    std::vector<TextLine> one;
    one.push_back(std::move(line));
    EmitTextObject(objects, number, confidence, std::move(one));
  }
  lines.clear();
}

namespace {

bool items_in_step(const ListObject& list) {
  const std::size_t n = list.item_objects.size();
  return list.marker_objects.size() == n && list.items.size() == n && list.marker_positions.size() == n;
}

// Each item's marker and body lines as one paragraph: nothing of an unusable list is lost.
void emit_items_as_text(std::vector<PageObject>& objects, ListObject& list) {
  for (std::size_t i = 0; i < list.item_objects.size(); ++i) {
    std::vector<TextLine> lines;
    // Marker lines go first so that the paragraph keeps the reading order; with three bodies and
    // two markers, the third paragraph holds body lines only.
    if (i < list.marker_objects.size()) lines = std::move(list.marker_objects[i].lines);
    for (TextLine& line : list.item_objects[i].lines) lines.push_back(std::move(line));
    EmitTextObject(objects, list.item_objects[i].num, list.confidence, std::move(lines));
  }
}

}  // namespace

void EmitListObject(std::vector<PageObject>& objects, ListObject&& list, TextObject* block) {
  // Every item has its marker, body, gap and record: checked before a list leaves the parser.
  if (!items_in_step(list)) {
    log_format(kLogError, "List of {} bodies, {} markers, {} gaps and {} records is written as text.",
               list.item_objects.size(), list.marker_objects.size(), list.marker_positions.size(), list.items.size());
    emit_items_as_text(objects, list);
    return;
  }
  // The box is copied while the list still holds it. Type, number and confidence are then written
  // to the list as well, so that they agree with the page object around it.
  const Rect box = list.rect;
  PageObject& added = objects.emplace_back(ObjectType::kOrderedList, box, 0.0f, -1);
  list.type = ObjectType::kOrderedList;
  list.num = -1;
  list.confidence = 0.0f;
  if (block != nullptr) list.body = std::move(*block);
  *added.get_list() = std::move(list);
}

void EmitBulletListWithTrailingBlocks(std::vector<PageObject>& objects, ListObject&& list, int32_t number,
                                      float confidence, BulletOverflow& trailing, TextObject* block) {
  // Done before EmitListObject copies the rect, so that the list's box is drawn from the item
  // bodies and not from the trailing groups. The number and confidence go only to the paragraphs
  // of those groups.
  if (!trailing.empty() && !list.item_objects.empty()) {
    list.rect = utils::get_max_rect<TextObject>(list.item_objects, &TextObject::rect);
  }
  EmitListObject(objects, std::move(list), block);
  for (std::vector<TextLine>& group : trailing) EmitTextObject(objects, number, confidence, std::move(group));
  trailing.clear();
}

}  // namespace morvent::core
