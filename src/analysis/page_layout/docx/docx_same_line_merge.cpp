// One paragraph out of text objects that lie on one visual line: their runs in the given
// order, a tab with a stop wherever a gap is wider than a character.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "analysis/page_layout/page_layout.h"
#include "model/layout_chars.h"
#include "model/span_text.h"

namespace morvent::core {
namespace {

using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

const TextObject* one_line_text(const std::vector<PageObject>& objects, std::size_t index) {
  if (index >= objects.size()) return nullptr;
  const TextObject* text = objects[index].get_text();
  if (text == nullptr || text->lines.size() != 1 || text->lines.front().spans.empty()) return nullptr;
  return text;
}

// A count of zero gives an empty default box, and a count beyond the run stops at its last
// character.
Rect glyph_union(const TextSpan& run, std::size_t count) {
  Rect box;
  for (std::size_t i = 0; i < count && i < run.chars.size(); ++i) box.union_rect(run.chars[i].box, false);
  return box;
}

// Trailing whitespace leaves the line's last runs, and runs left empty leave the line.
void trim_trailing_whitespace(TextLine& line) {
  // A run that is all whitespace ends up empty, so the walk goes on to the run before it and stops
  // at the first run that keeps a character. Whitespace inside the line stays.
  for (auto run = line.spans.rbegin(); run != line.spans.rend(); ++run) {
    while (!run->chars.empty() && run->chars.back().code_point != 0 &&
           utils::is_layout_whitespace(run->chars.back().code_point)) {
      run->chars.pop_back();
    }
    // Count, text and box all derive from the characters, so they are renewed after the pops and
    // before the erase below, which tests the text as well.
    run->char_count = static_cast<int32_t>(run->chars.size());
    utils::set_span_text(*run);
    run->rect = glyph_union(*run, run->chars.size());
    if (!run->chars.empty()) break;
  }
  std::erase_if(line.spans, [](const TextSpan& run) { return run.chars.empty() && run.text.empty(); });
}

// The last run with visible text ends its box at its last visible character.
void end_box_at_last_visible(TextLine& line) {
  for (auto run = line.spans.rbegin(); run != line.spans.rend(); ++run) {
    const auto last = std::find_if(run->chars.rbegin(), run->chars.rend(), [](const nimbel::common::Char& c) {
      return !utils::is_layout_whitespace(c.code_point);
    });
    if (last == run->chars.rend()) continue;
    // The distance from the reverse iterator to rend counts the characters up to and including the
    // last visible one: for two letters and a space it is 2. The blanks stay in the run, outside
    // its box.
    run->rect = glyph_union(*run, static_cast<std::size_t>(run->chars.rend() - last));
    return;
  }
}

// Works on a copy, so the source line in the page objects keeps its runs. The line box is rebuilt
// from the run boxes that either branch has just shortened.
TextLine finished_line(const TextLine& source, bool trim) {
  TextLine line = source;
  if (trim) {
    trim_trailing_whitespace(line);
  } else {
    end_box_at_last_visible(line);
  }
  Rect box;
  for (const TextSpan& run : line.spans) box.union_rect(run.rect, false);
  line.rect = box;
  return line;
}

// Zero means the width is unknown, and append_line then cannot treat the pieces as adjacent. A box
// 30 wide with 6 characters gives 5.
float average_char_width(const TextSpan* run) {
  if (run == nullptr || run->chars.empty() || !run->rect.valid()) return 0.0f;
  return run->rect.width() / static_cast<float>(run->chars.size());
}

// Appends `next` to `merged`, behind a tab when it stands a character or more apart.
void append_line(TextObject& merged, Rect& running, const TextObject& next, float tab_origin, bool trim) {
  merged.tab_stops.insert(next.tab_stops.begin(), next.tab_stops.end());
  TextLine line = finished_line(next.lines.front(), trim);
  const Rect box = line.rect.valid() ? line.rect : next.rect;
  TextLine& target = merged.lines.front();
  // Measured before the runs are inserted, while the back of the target is still the run left of
  // the gap. The wider of the two neighbours decides.
  const float width = std::max(average_char_width(target.spans.empty() ? nullptr : &target.spans.back()),
                               average_char_width(line.spans.empty() ? nullptr : &line.spans.front()));
  // With width 5 and the merged text ending at 100, a piece at 104 joins directly and one at 105
  // gets a tab. Overlapping pieces have a negative gap and join too.
  const bool adjacent = box.valid() && running.valid() && !target.spans.empty() && width > 0.0f &&
                        box.left - running.right < width;
  if (!adjacent && !line.spans.empty()) {
    line.spans.front().is_split_piece = true;
    line.spans.front().tab_count = std::max(line.spans.front().tab_count, 1);
  }
  target.spans.insert(target.spans.end(), line.spans.begin(), line.spans.end());
  if (!box.valid()) return;
  // Stops are distances from the tab origin: a piece at 180 with origin 72 puts one at 108. A
  // piece left of the origin gets 0.
  if (!adjacent) merged.tab_stops.insert(std::max(box.left - tab_origin, 0.0f));
  running.union_rect(box, false);
}

PageObject merged_object(const PageObject& first, TextObject text, const Rect& box) {
  text.lines.front().rect = box;
  for (TextSpan& run : text.lines.front().spans) {
    // The negated test also catches a NaN line height, which then falls back to the font size like
    // zero or a negative one.
    if (!(std::isfinite(run.style.line_height) && run.style.line_height > 0.0f)) run.style.line_height = run.style.font_size;
  }
  text.type = nimbel::common::ObjectType::kParagraph;
  text.rect = box;
  text.horizontal_alignment = nimbel::common::AlignmentType::kLeft;
  text.left_indent = text.right_indent = 0.0f;
  text.space_before = first.space_before;
  text.space_after = first.space_after;
  text.is_bookmark_target = first.is_bookmark_target;
  text.bookmark_point = first.bookmark_point;
  text.recompute_source_paint_order();
  PageObject object(nimbel::common::ObjectType::kParagraph, box, first.confidence, first.num);
  object.tag = first.tag;
  object.horizontal_alignment = first.horizontal_alignment;
  object.space_before = first.space_before;
  object.space_after = first.space_after;
  object.is_bookmark_target = first.is_bookmark_target;
  object.bookmark_point = first.bookmark_point;
  object.payload = std::make_unique<TextObject>(std::move(text));
  return object;
}

}  // namespace

// The order of the indices sets the order of the runs, and the first one must be a one-line text
// object. On false the objects are untouched, because both checks precede any change.
bool PageLayout::merge_docx_same_line_text_objects(std::vector<PageObject>& objects,
                                                   const std::vector<std::size_t>& indices, float tab_origin,
                                                   bool trim_trailing_whitespace) {
  if (indices.size() < 2) return false;
  const TextObject* first = one_line_text(objects, indices.front());
  if (first == nullptr) return false;
  TextObject merged = *first;
  merged.lines.front() = finished_line(first->lines.front(), trim_trailing_whitespace);
  Rect running = merged.lines.front().rect.valid() ? merged.lines.front().rect : first->rect;
  for (std::size_t i = 1; i < indices.size(); ++i) {
    if (const TextObject* next = one_line_text(objects, indices[i])) {
      append_line(merged, running, *next, tab_origin, trim_trailing_whitespace);
    }
  }
  // Must run before the erasing below, since it still reads the first source object by its old
  // position.
  PageObject object = merged_object(objects[indices.front()], std::move(merged), running);
  // Duplicates are dropped so that no position is erased twice, and erasing from the highest index
  // down keeps the lower ones valid.
  std::vector<std::size_t> removed = indices;
  std::sort(removed.begin(), removed.end());
  removed.erase(std::unique(removed.begin(), removed.end()), removed.end());
  for (auto index = removed.rbegin(); index != removed.rend(); ++index) {
    if (*index < objects.size()) objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(*index));
  }
  // Nothing before the smallest index was removed, so that position still holds: indices 5, 2, 3
  // put the paragraph at 2, though its text starts with object 5.
  const std::size_t at = std::min(removed.front(), objects.size());
  objects.insert(objects.begin() + static_cast<std::ptrdiff_t>(at), std::move(object));
  return true;
}

}  // namespace morvent::core
