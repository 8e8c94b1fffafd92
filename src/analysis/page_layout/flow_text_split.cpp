/*
 * Cuts text blocks of two or more lines into separate paragraph objects and rebuilds the object
 * list in its original order. A block's lines are sorted before they are marked, because the tall
 * and break marks are indexed by sorted position. A block without a cut goes back whole, yet its
 * lines stay in the sorted order. Pieces of one block share one number, which an unnumbered block
 * draws from a supply seeded from the whole list before the first cut.
 */
#include "analysis/page_layout/flow_text_split.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "analysis/merging/flow_candidates.h"
#include "model/rotation_tolerance.h"

namespace morvent::core {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextLineSpacingType;

constexpr std::int32_t kLastNumber = std::numeric_limits<std::int32_t>::max();

// The next free object number for pieces of unnumbered blocks; a closed supply hands out none.
struct NumberSupply {
  std::int32_t next = 0;
  bool open = true;
};

NumberSupply number_supply(const std::vector<PageObject>& objects) {
  NumberSupply supply;
  for (const PageObject& object : objects) {
    if (!supply.open) break;
    // No number above the int32 maximum exists, so its presence closes the supply and unnumbered
    // blocks stay unnumbered.
    if (object.num == kLastNumber) {
      supply.open = false;
    } else if (object.num >= 0 && object.num >= supply.next) {
      // Numbers 0, 4 and 2 leave the next free number at 5.
      supply.next = object.num + 1;
    }
  }
  return supply;
}

std::int32_t piece_number(std::int32_t num, NumberSupply& supply) {
  if (num >= 0 || !supply.open) return num;
  // The maximum is handed out once and closes the supply, since incrementing past it would
  // overflow.
  if (supply.next == kLastNumber) {
    supply.open = false;
    return kLastNumber;
  }
  return supply.next++;
}

bool is_examined(const PageObject& object) {
  const TextObject* text = object.get_text();
  // Pieces copy the block's settings, so a block with images would repeat them in each piece.
  return text != nullptr && text->lines.size() >= 2 && text->images.empty() &&
         std::fabs(utils::text_object_rotation(*text)) <= nimbel::common::kRotationTolerance;
}

// A one-line piece keeps exactly its own line height.
void fix_single_line_height(TextObject& paragraph) {
  if (paragraph.lines.size() != 1 || !paragraph.lines[0].rect.valid()) return;
  const float measure = flow_line_measure(paragraph.lines[0]);
  if (measure <= 0.0f) return;
  paragraph.line_spacing_type = TextLineSpacingType::kExact;
  paragraph.line_spacing = measure;
  for (auto& span : paragraph.lines[0].spans) {
    // The measure is already the maximum of the line, so writing it into the spans does not change
    // a later measurement.
    span.style.line_height = measure;
    span.max_font_value = -1.0f;
  }
}

// The caller has emptied the lines of `kept`, so the copy carries only paragraph settings and the
// piece takes its lines by move.
PageObject make_piece(const PageObject& source, const TextObject& kept, std::int32_t num,
                      std::vector<TextLine>::iterator first, std::vector<TextLine>::iterator last) {
  PageObject piece(ObjectType::kParagraph, {}, source.confidence, num);
  piece.type = source.type;
  piece.tag = source.tag;
  auto paragraph = std::make_unique<TextObject>(kept);
  paragraph->num = num;
  // Spacing and indents described the whole block and would be wrong for a part of it.
  paragraph->space_before = paragraph->space_after = 0.0f;
  paragraph->first_line_indent = paragraph->hanging_indent = 0.0f;
  paragraph->line_spacing = 0.0f;
  paragraph->rect = {};
  paragraph->lines.assign(std::make_move_iterator(first), std::make_move_iterator(last));
  for (const TextLine& line : paragraph->lines) paragraph->rect.union_rect(line.rect, false);
  piece.rect = paragraph->rect;
  fix_single_line_height(*paragraph);
  piece.payload = std::move(paragraph);
  return piece;
}

// Sorts the block's lines and, when they show paragraph starts or tall lines among others,
// appends one piece per run of lines to `out`; otherwise appends the block with sorted lines.
bool split_block(PageObject& object, const utils::OcrInkRects* ink, NumberSupply& supply,
                 std::vector<PageObject>& out) {
  TextObject& text = *object.get_text();
  // The emptied block serves as the template for its pieces; without a cut the lines must be put
  // back.
  std::vector<TextLine> lines = std::move(text.lines);
  text.lines.clear();
  sort_lines_for_paragraph_split(lines);
  const LineMarks tall = get_tall_line_marks(lines, ink);
  const LineMarks breaks = get_paragraph_break_marks(lines);
  const bool uniform = std::adjacent_find(tall.begin(), tall.end(), std::not_equal_to<>()) == tall.end();
  if (uniform && std::none_of(breaks.begin(), breaks.end(), [](std::uint8_t b) { return b != 0; })) {
    text.lines = std::move(lines);
    out.push_back(std::move(object));
    return false;
  }
  // Drawn only once a cut is certain, so uncut blocks use up no numbers.
  const std::int32_t num = piece_number(object.num, supply);
  std::size_t start = 0;
  // Runs one step past the last line to flush the final run. Four lines with a break at 2 and tall
  // marks 0, 0, 0, 1 give the pieces 0-1, 2 and 3.
  for (std::size_t i = 1; i <= lines.size(); ++i) {
    if (i < lines.size() && breaks[i] == 0 && tall[i] == tall[start]) continue;
    const auto begin = lines.begin();
    out.push_back(make_piece(object, text, num, begin + static_cast<std::ptrdiff_t>(start),
                             begin + static_cast<std::ptrdiff_t>(i)));
    start = i;
  }
  return true;
}

}  // namespace

bool split_docx_flow_text_objects(std::vector<PageObject>& objects, const utils::OcrInkRects* ink) {
  NumberSupply supply = number_supply(objects);
  std::vector<PageObject> result;
  bool split = false;
  for (PageObject& object : objects) {
    if (is_examined(object)) {
      // The call stands before the `||` so that later blocks are still processed after one was
      // cut.
      split = split_block(object, ink, supply, result) || split;
    } else {
      result.push_back(std::move(object));
    }
  }
  objects = std::move(result);
  return split;
}

}  // namespace morvent::core
