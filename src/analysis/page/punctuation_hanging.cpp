/*
 * Lets the line ends of multi-line texts vote on whether punctuation hangs. Within a text, the
 * lines that end in other characters set the right margin, and the lines that end in
 * hanging-capable punctuation are measured against it. The votes of all pages go into one tally,
 * which decides at the end.
 */
#include "analysis/page/punctuation_hanging.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "model/code_point_classes.h"

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::PageObject;
using nimbel::common::TextLine;
using nimbel::common::TextObject;

// Horizontal extent of a line's last visible character.
struct LineEnd {
  float left = 0.0f;
  float right = 0.0f;
  bool hanging_capable = false;
};

struct Counts {
  int hanging = 0;
  int flush = 0;
};

const Char* last_visible_char(const TextLine& line) {
  constexpr uint32_t kIdeographicSpace = 0x3000;
  for (auto span = line.spans.rbegin(); span != line.spans.rend(); ++span) {
    for (auto c = span->chars.rbegin(); c != span->chars.rend(); ++c) {
      // Control characters and spaces are passed over, and so is the code point 0 of an image
      // span, so a picture at the line end does not hide the character before it.
      if (c->code_point > 32 && c->code_point != kIdeographicSpace) return &*c;
    }
  }
  return nullptr;
}

std::optional<LineEnd> line_end(const TextLine& line) {
  const Char* c = last_visible_char(line);
  if (c == nullptr) return std::nullopt;
  const float left = c->origin.x > 0.0f ? c->origin.x : c->box.left;
  // A finite `char_value` takes the place of the box's right edge.
  const float right = std::isfinite(c->char_value) ? c->char_value : c->box.right;
  // Also refuses an edge that is not a number, which would upset the ordering in the median.
  if (!(right > left)) return std::nullopt;
  return LineEnd{left, right, ::utils::is_word_overflow_hanging_punctuation(c->code_point)};
}

// The median right edge of the lines that end without hanging-capable punctuation.
std::optional<float> margin_of(const std::vector<LineEnd>& ends) {
  std::vector<float> rights;
  for (const LineEnd& end : ends) {
    if (!end.hanging_capable) rights.push_back(end.right);
  }
  if (rights.empty()) return std::nullopt;
  // With an even count this is the upper middle one: of 500, 501, 502 and 503 it takes 502.
  const auto middle = rights.begin() + static_cast<std::ptrdiff_t>(rights.size() / 2);
  std::nth_element(rights.begin(), middle, rights.end());
  return *middle;
}

void count_text_object(const TextObject& text, Counts& counts) {
  if (text.lines.size() < 2) return;
  std::vector<LineEnd> ends;
  for (const TextLine& line : text.lines) {
    if (const std::optional<LineEnd> end = line_end(line)) ends.push_back(*end);
  }
  const std::optional<float> margin = margin_of(ends);
  // When every measured line ends in hanging-capable punctuation there is nothing to measure
  // against, and the text casts no vote.
  if (!margin) return;
  for (const LineEnd& end : ends) {
    if (!end.hanging_capable) continue;
    // The nearer edge decides. With the margin at 500, a comma from 490 to 501 ends there and is
    // flush, while one from 499 to 510 starts there and hangs. Equal distances count as flush.
    if (std::fabs(end.right - *margin) <= std::fabs(end.left - *margin)) {
      ++counts.flush;
    } else {
      ++counts.hanging;
    }
  }
}

void count_objects(const std::vector<PageObject>& objects, Counts& counts) {
  for (const PageObject& object : objects) {
    if (const TextObject* text = object.get_text()) count_text_object(*text, counts);
  }
}

}  // namespace

int32_t PunctuationHanging::source_line_end_punctuation_hanging_decision(
    const std::vector<nimbel::common::Page>& pages) {
  Counts counts;
  for (const nimbel::common::Page& page : pages) {
    count_objects(page.objects, counts);
    for (const nimbel::common::Section& section : page.sections) {
      for (const nimbel::common::Column& column : section.columns) count_objects(column.objects, counts);
    }
  }
  if (counts.hanging == 0 && counts.flush == 0) return kNoEvidence;
  // A tie counts as flush.
  return counts.hanging > counts.flush ? kHangs : kFlush;
}

}  // namespace morvent::utils
