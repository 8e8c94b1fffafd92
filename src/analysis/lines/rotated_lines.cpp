#include "analysis/lines/rotated_lines.h"

#include <array>
#include <iterator>
#include <optional>
#include <utility>

#include "analysis/geometry/upright_frame.h"
#include "analysis/lines/line_cleanup.h"
#include "analysis/lines/span_lines.h"
#include "analysis/text/span_word_gaps.h"

namespace morvent::utils {
namespace {

using nimbel::common::TextLine;
using nimbel::common::TextSpan;

constexpr std::array kQuarterTurns = {QuarterTurnedReading::kDown, QuarterTurnedReading::kUp};

template <typename Item>
std::vector<Item> take_turned(std::vector<Item>& items, QuarterTurnedReading reading) {
  std::vector<Item> taken;
  std::vector<Item> kept;
  for (Item& item : items) {
    (quarter_turned_reading(item.rotation) == reading ? taken : kept).push_back(std::move(item));
  }
  items = std::move(kept);
  return taken;
}

// The lines of spans joined pairwise along their reading direction.
std::vector<TextLine> joined_lines(std::vector<TextSpan>& spans) {
  return SpanLines::merge_pdf_spans_to_text_lines(spans, false, nullptr, nullptr);
}

// Spans a word gap apart get the space between them that upright text writes.
void add_word_spaces(TextLine& line) {
  for (std::size_t i = 0; i + 1 < line.spans.size(); ++i) {
    if (needs_word_space(line.spans[i], line.spans[i + 1])) append_word_space(line.spans[i], line.spans[i + 1]);
  }
}

void append(std::vector<TextLine>& to, std::vector<TextLine>&& lines) {
  to.insert(to.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
}

// Takes the quarter-turned items (spans or lines) out of `items` and runs `build` on those of
// each reading in their upright frame; the lines it makes come back turned onto the page.
template <typename Item, typename Build>
std::vector<TextLine> built_upright(std::vector<Item>& items, float page_width, float page_height, Build build) {
  std::vector<TextLine> lines;
  for (const QuarterTurnedReading reading : kQuarterTurns) {
    std::vector<Item> turned = take_turned(items, reading);
    if (turned.empty()) continue;
    const UprightFrame frame(reading, page_width, page_height);
    for (Item& item : turned) frame.turn_upright(item);
    std::vector<TextLine> built = build(turned);
    for (TextLine& line : built) frame.turn_to_page(line);
    append(lines, std::move(built));
  }
  return lines;
}

}  // namespace

std::vector<TextLine> RotatedLines::merge_spans_to_lines(std::vector<TextSpan>& spans, float page_width,
                                                        float page_height) {
  std::vector<TextLine> lines = built_upright(spans, page_width, page_height, joined_lines);
  if (!spans.empty()) append(lines, joined_lines(spans));
  spans.clear();
  return lines;
}

void RotatedLines::clean_up_lines(std::vector<TextLine>& lines, float page_width, float page_height) {
  std::vector<TextLine> cleaned = built_upright(lines, page_width, page_height, [](std::vector<TextLine>& turned) {
    LineCleanup::clean_up_textline(turned, false, true);
    for (TextLine& line : turned) add_word_spaces(line);
    return std::move(turned);
  });
  LineCleanup::clean_up_textline(lines, false, true);
  append(cleaned, std::move(lines));
  lines = std::move(cleaned);
}

}  // namespace morvent::utils
