#include "analysis/page_layout/column_cut.h"

#include <cmath>
#include <utility>
#include <vector>

namespace morvent::core {

using nimbel::common::CatalogueObject;
using nimbel::common::ListObject;
using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;

namespace {

// The upper piece ends this far above the edge, leaving a gap before the lower piece.
constexpr float kCutGap = 1.0f;

float centre_y(const Rect& r) { return (r.top + r.bottom) / 2.0f; }

// A line belongs below the edge when its centre lies past the middle of the gap.
bool lies_below(const TextLine& line, float edge) { return centre_y(line.rect) >= edge - kCutGap / 2.0f; }

bool runs_past(const PageObject& object, const Rect& block) {
  return block.intersect(object.rect, 0.0f) && std::floor(object.rect.bottom) > block.bottom;
}

// A paragraph piece of the object: the upper one ends at edge - 1, the lower starts at edge.
PageObject paragraph_piece(const PageObject& object, float edge, bool upper) {
  PageObject piece(ObjectType::kParagraph, object.rect, object.confidence, -1);
  if (upper) {
    piece.rect.bottom = edge - kCutGap;
  } else {
    piece.rect.top = edge;
  }
  piece.get_text()->rect = piece.rect;
  return piece;
}

bool refers_to_image(const TextObject& text, const nimbel::common::TextSpan& span) {
  return span.image_index >= 0 && static_cast<std::size_t>(span.image_index) < text.images.size();
}

// Whether any span of the block stands for each of its inline images.
std::vector<bool> referenced_images(const TextObject& block) {
  std::vector<bool> referenced(block.images.size(), false);
  for (const TextLine& line : block.lines) {
    for (const auto& span : line.spans) {
      if (refers_to_image(block, span)) referenced[static_cast<std::size_t>(span.image_index)] = true;
    }
  }
  return referenced;
}

// The piece takes the block's layout, the inline images its spans stand for (renumbered), and,
// for the upper piece, the images no span stands for and the first-line indent.
void carry_block_layout(const TextObject& block, TextObject& piece, bool upper) {
  TextObject layout = block;
  layout.lines = std::move(piece.lines);
  layout.images.clear();
  layout.rect = piece.rect;
  layout.type = ObjectType::kParagraph;
  layout.num = -1;
  for (TextLine& line : layout.lines) {
    for (auto& span : line.spans) {
      if (!refers_to_image(block, span)) continue;
      layout.images.push_back(block.images[static_cast<std::size_t>(span.image_index)]);
      span.image_index = static_cast<int32_t>(layout.images.size()) - 1;
    }
  }
  if (upper) {
    const std::vector<bool> referenced = referenced_images(block);
    for (std::size_t i = 0; i < referenced.size(); ++i) {
      if (!referenced[i]) layout.images.push_back(block.images[i]);
    }
  } else {
    layout.first_line_indent = 0.0f;
    layout.hanging_indent = 0.0f;
    layout.has_first_line_indent = false;
    layout.has_hanging_indent = false;
  }
  piece = std::move(layout);
}

void split_text(const PageObject& object, const TextObject& text, float edge, std::vector<PageObject>& pieces) {
  PageObject upper = paragraph_piece(object, edge, true);
  PageObject lower = paragraph_piece(object, edge, false);
  for (const TextLine& line : text.lines) (lies_below(line, edge) ? lower : upper).get_text()->lines.push_back(line);
  for (PageObject* piece : {&upper, &lower}) {
    if (piece->get_text()->lines.empty()) continue;
    carry_block_layout(text, *piece->get_text(), piece == &upper);
    pieces.push_back(std::move(*piece));
  }
}

// The item's marker spans go in front of its first body line.
void prefix_marker(ListObject& list, std::size_t item, TextLine& line) {
  if (item >= list.marker_objects.size() || list.marker_objects[item].lines.empty()) return;
  auto& marker_spans = list.marker_objects[item].lines.front().spans;
  line.spans.insert(line.spans.begin(), std::make_move_iterator(marker_spans.begin()),
                    std::make_move_iterator(marker_spans.end()));
  marker_spans.clear();
  line.cleanup(false);
}

// Moves the body lines below the edge into the lower paragraph; drops emptied items.
void move_lines_below(ListObject& list, float edge, TextObject& lower) {
  std::vector<TextObject> bodies;
  for (std::size_t item = 0; item < list.item_objects.size(); ++item) {
    TextObject& body = list.item_objects[item];
    std::vector<TextLine> kept;
    for (std::size_t i = 0; i < body.lines.size(); ++i) {
      TextLine& line = body.lines[i];
      if (!lies_below(line, edge)) {
        kept.push_back(std::move(line));
        continue;
      }
      if (i == 0) prefix_marker(list, item, line);
      lower.lines.push_back(std::move(line));
    }
    body.lines = std::move(kept);
    if (!body.lines.empty()) bodies.push_back(std::move(body));
  }
  list.item_objects = std::move(bodies);
  const std::size_t count = list.item_objects.size();
  list.marker_objects.resize(count);
  list.items.resize(count);
  list.marker_positions.resize(count);
}

void split_list(const PageObject& object, const ListObject& list, float edge, std::vector<PageObject>& pieces) {
  PageObject piece(object.type, object.rect, object.confidence, -1);
  piece.payload = std::make_unique<ListObject>(list);
  piece.rect.bottom = edge - kCutGap;
  ListObject& kept = *piece.get_list();
  kept.rect.bottom = edge - kCutGap;
  PageObject lower = paragraph_piece(object, edge, false);
  move_lines_below(kept, edge, *lower.get_text());
  if (!kept.item_objects.empty()) pieces.push_back(std::move(piece));
  if (!lower.get_text()->lines.empty()) pieces.push_back(std::move(lower));
}

// An entry belongs below the edge by its first line, or by its box when it has no lines.
bool entry_lies_below(const CatalogueObject::CatalogueBody& entry, float edge) {
  if (!entry.text.lines.empty()) return lies_below(entry.text.lines.front(), edge);
  return centre_y(entry.text.rect) >= edge - kCutGap / 2.0f;
}

// Contents stay in the flow: the block keeps its heading and the entries above the edge, and the
// entries below it become a contents block of their own, starting at the edge.
void split_catalogue(const PageObject& object, const CatalogueObject& catalogue, float edge,
                     std::vector<PageObject>& pieces) {
  PageObject upper(object.type, object.rect, object.confidence, -1);
  CatalogueObject& kept = *upper.get_catalogue();
  kept = catalogue;
  kept.entries.clear();
  PageObject lower(object.type, object.rect, object.confidence, -1);
  CatalogueObject& rest = *lower.get_catalogue();
  rest = kept;
  rest.heading = nimbel::common::TextObject(ObjectType::kParagraph, Rect{}, 0.0f, -1);
  for (const auto& entry : catalogue.entries) (entry_lies_below(entry, edge) ? rest : kept).entries.push_back(entry);
  upper.rect.bottom = kept.rect.bottom = edge - kCutGap;
  lower.rect.top = rest.rect.top = edge;
  if (!kept.entries.empty() || !kept.heading.lines.empty()) pieces.push_back(std::move(upper));
  if (!rest.entries.empty()) pieces.push_back(std::move(lower));
}

// The object again, for a split that left no piece: a text keeps only its lines.
PageObject uncut_copy(const PageObject& object) {
  PageObject copy(object.type, object.rect, object.confidence, -1);
  if (const TextObject* text = object.get_text()) {
    copy.get_text()->lines = text->lines;
  } else if (const ListObject* list = object.get_list()) {
    *copy.get_list() = *list;
  }
  return copy;
}

void lift_into_frame(PageObject& object, nimbel::common::Page& page) {
  nimbel::common::FatObject frame;
  frame.group_value = object.get_table() != nullptr ? 0 : 1;
  frame.rect = object.rect;
  PageObject& member = frame.members.emplace_back(object.type, object.rect, 1.0f, -1);
  if (object.payload != nullptr) member.payload = std::move(object.payload);
  page.fat_objects.push_back(std::move(frame));
}

// A formula holding its picture is one block: cut, its pieces would be paragraphs without it.
bool is_pictured_formula(const PageObject& object) {
  const TextObject* text = object.get_text();
  return object.type == ObjectType::kFormula && text != nullptr && !text->images.empty();
}

// False when the object stays: it is lifted into a frame and there is no page to hold one.
bool cut(PageObject& object, float edge, nimbel::common::Page* page, std::vector<PageObject>& pieces) {
  const std::size_t before = pieces.size();
  const TextObject* text = is_pictured_formula(object) ? nullptr : object.get_text();
  if (text != nullptr) {
    split_text(object, *text, edge, pieces);
  } else if (const ListObject* list = object.get_list()) {
    split_list(object, *list, edge, pieces);
  } else if (const CatalogueObject* catalogue = object.get_catalogue()) {
    split_catalogue(object, *catalogue, edge, pieces);
  } else {
    if (page == nullptr) return false;
    lift_into_frame(object, *page);
    return true;
  }
  if (pieces.size() == before) pieces.push_back(uncut_copy(object));
  return true;
}

}  // namespace

void cut_and_remove_object(std::vector<PageObject>& objects, const nimbel::common::Column& block,
                           nimbel::common::Page* page) {
  const float edge = block.rect.bottom;
  std::vector<PageObject> kept;
  std::vector<PageObject> pieces;
  for (PageObject& object : objects) {
    const bool selected = object.get_image() == nullptr && runs_past(object, block.rect);
    if (!selected || !cut(object, edge, page, pieces)) kept.push_back(std::move(object));
  }
  for (PageObject& piece : pieces) kept.push_back(std::move(piece));
  objects = std::move(kept);
}

}  // namespace morvent::core
