/*
 * Turns the lines of a block into paragraphs on the page, choosing the split by what the lines
 * show. A tab-like gap in the first line is tested first, then the count of detected markers, then
 * a ragged-left, aligned-right shape; failing these, the lines stay together. Lines are moved out
 * as they are emitted, so markers and shape are measured beforehand and the vector is emptied at
 * the end.
 */
#include "analysis/object_union/detected_list_items.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>

#include "analysis/lists/batch_two_pass.h"
#include "analysis/lists/list_marker_basics.h"
#include "analysis/lists/numbering_options.h"
#include "analysis/object_union/line_paragraphs.h"
#include "analysis/paragraphs/text_parser.h"

namespace morvent::core {
namespace {

using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

// Which lines open an item, by batch marker detection with the list parser's options.
std::vector<bool> marked_lines(const std::vector<TextLine>& lines) {
  utils::NumberingOptions options = utils::MakeListNumberingOptions();
  options.batchMode = true;
  options.useSeparators = true;
  options.requireBody = true;
  std::vector<std::string> texts;
  for (const TextLine& line : lines) texts.push_back(line.get_text());
  std::vector<bool> marked;
  // The caller looks flags up by line index, so this relies on one result per text, in the order
  // given.
  for (const utils::MatchResult& match : utils::detectBatchTwoPass(texts, &options)) marked.push_back(match.matched);
  return marked;
}

// The lines [first, last) as one paragraph of the object's type, framed by their boxes.
void parse_as_paragraph(const Object& object, Page& page, std::vector<TextLine>::iterator first,
                        std::vector<TextLine>::iterator last) {
  if (first == last) return;
  Object paragraph = object;
  Rect box;
  for (auto it = first; it != last; ++it) box.union_rect(it->rect, false);
  if (box.valid()) paragraph.rect = box;
  // The box has to be gathered before this move, which takes the contents out of the caller's
  // lines.
  std::vector<TextLine> members(std::make_move_iterator(first), std::make_move_iterator(last));
  TextParser::parse(paragraph, page, members);
}

// Needs at least one value. An even count averages the middle two: 8, 10, 12, 20 gives 11.
float median(std::vector<float> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) * 0.5f;
}

// Needs at least one value, since both iterators are dereferenced.
float spread(const std::vector<float>& values) {
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  return *high - *low;
}

// Takes the largest of box height and span font sizes, so a line with a missing font size still
// gets a size from its box.
float line_size(const TextLine& line) {
  float size = line.rect.height();
  for (const TextSpan& span : line.spans) size = std::max({size, span.style.font_size, span.max_font_value});
  return size;
}

// Each group is measured from its first edge, not from the previous one, so small steps cannot
// chain into one position. Edges 0, 4, 8 with tolerance 5 give 2: 4 joins 0, but 8 is too far from
// 0 and opens a group.
std::size_t distinct_positions(std::vector<float> edges, float tolerance) {
  std::sort(edges.begin(), edges.end());
  std::size_t positions = 0;
  float opener = 0.0f;
  for (const float edge : edges) {
    if (positions == 0 || edge - opener > tolerance) {
      ++positions;
      opener = edge;
    }
  }
  return positions;
}

// Short lines with aligned right edges and left edges varying at several positions.
bool ragged_short_lines(const std::vector<TextLine>& lines) {
  std::vector<float> lefts;
  std::vector<float> rights;
  std::vector<float> widths;
  std::vector<float> sizes;
  for (const TextLine& line : lines) {
    if (!line.rect.valid() || line.spans.empty()) continue;
    lefts.push_back(line.rect.left);
    rights.push_back(line.rect.right);
    widths.push_back(line.rect.width());
    const float size = line_size(line);
    if (size > 0.0f) sizes.push_back(size);
  }
  // Lines without spans or a valid box were skipped, so the count is checked again here; the
  // spreads below need values.
  if (lefts.size() < 2) return false;
  const float s = sizes.empty() ? 1.0f : std::max(median(sizes), 1.0f);
  const float right_spread = spread(rights);
  const float left_spread = spread(lefts);
  const float extent = *std::max_element(rights.begin(), rights.end()) - *std::min_element(lefts.begin(), lefts.end());
  // The position tolerance follows the text size between 3 and 8: size 10 gives 4.5, size 30 is
  // held at 8.
  const float tolerance = std::min(std::max(0.45f * s, 3.0f), 8.0f);
  const bool varied_widths = spread(widths) >= std::max(1.2f * s, 10.0f) || spread(widths) >= 0.12f * std::max(extent, 1.0f);
  // At size 10 the right edges may differ by up to 5.5, while the left edges must spread by at
  // least 12 and by 2.5 times the right spread. Rights 300 and 302 with lefts 100 and 130 pass: 2
  // against 30, and widths 200 and 172 differ by 28. Two lines cannot show three left positions,
  // so that check starts at three.
  return right_spread <= std::max(0.55f * s, 4.0f) && left_spread >= std::max(1.2f * s, 10.0f) &&
         left_spread >= 2.5f * right_spread && varied_widths &&
         (lefts.size() <= 2 || distinct_positions(lefts, tolerance) >= 3);
}

}  // namespace

void emit_detected_list_items_as_text(const Object& object, Page& page, std::vector<TextLine>&& lines) {
  if (lines.empty()) return;
  const std::vector<bool> marked = marked_lines(lines);
  if (utils::lineHasTabPositionedGap(lines.front(), nullptr)) {
    emit_text_lines_per_paragraph(object, page, std::move(lines), ObjectType::kUnknown);
    return;
  }
  if (std::count(marked.begin(), marked.end(), true) >= 2) {
    auto item = lines.begin();
    for (std::size_t i = 1; i < lines.size(); ++i) {
      if (!marked[i]) continue;
      parse_as_paragraph(object, page, item, lines.begin() + static_cast<std::ptrdiff_t>(i));
      item = lines.begin() + static_cast<std::ptrdiff_t>(i);
    }
    parse_as_paragraph(object, page, item, lines.end());
  } else if (lines.size() >= 2 && ragged_short_lines(lines)) {
    emit_text_lines_per_paragraph(object, page, std::move(lines), ObjectType::kParagraph);
  } else {
    parse_as_paragraph(object, page, lines.begin(), lines.end());
  }
  // Drops the moved-from lines left by the branches above.
  lines.clear();
}

}  // namespace morvent::core
