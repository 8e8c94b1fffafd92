/*
 * Walks the page's objects, finds the dominant font size of each upright text object and lifts
 * spans far above it out of their lines. An object is first measured as a whole, and its spans
 * move only when the oversize ones are few and short enough. The taken spans wait in a pending
 * list with their line's rotation until the walk ends. Each then becomes a floating frame holding
 * one paragraph, one line and that span.
 */
#include "analysis/oversize_span_splitter/oversize_span_splitter.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "analysis/object_union/text_rotation.h"
#include "model/utf8.h"

namespace morvent::core {
namespace {

using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

struct PendingFat {
  TextSpan span;
  float rotation = 0.0f;
};

// Weight is the glyph count, or the text's byte count for a span without glyphs, and at least 1. A
// three-byte character therefore weighs 3 here but counts as 1 in char_count.
std::size_t char_weight(const TextSpan& span) {
  return span.chars.empty() ? std::max<std::size_t>(span.text.size(), 1) : span.chars.size();
}

std::size_t code_points(const std::string& text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) utils::utf8::decode_next(text, &pos);
  return count;
}

std::size_t char_count(const TextSpan& span) {
  return span.chars.empty() ? std::max<std::size_t>(code_points(span.text), 1) : span.chars.size();
}

// The font size (to half a point) that carries the most characters; 0 without sizes. Ties go to
// the smaller size.
float dominant_size(const TextObject& text) {
  // Keys are half points, so 10.3 and 10.5 both fall under 21 and are read back as 10.5.
  std::map<long, std::size_t> weights;
  for (const TextLine& line : text.lines) {
    for (const TextSpan& span : line.spans) {
      if (span.style.font_size > 0.0f) weights[std::lround(2.0f * span.style.font_size)] += char_weight(span);
    }
  }
  long best = 0;
  std::size_t best_weight = 0;
  for (const auto& [key, weight] : weights) {
    if (weight > best_weight) {
      best = key;
      best_weight = weight;
    }
  }
  return static_cast<float>(best) * 0.5f;
}

// A negative limit becomes 0, since the cast to an unsigned size would otherwise turn it into a
// huge allowance.
int32_t limit(int32_t value) { return std::max(value, 0); }

bool few_and_short(const TextObject& text, float dominant, const OversizeSpanSplitter::Thresholds& t) {
  std::size_t total = 0;
  std::size_t oversize = 0;
  std::size_t count = 0;
  std::size_t chars = 0;
  std::size_t longest = 0;
  for (const TextLine& line : text.lines) {
    for (const TextSpan& span : line.spans) {
      total += char_weight(span);
      const float size = span.style.font_size;
      // This test must stay the same as the one in take_oversize_spans, or the spans moved would
      // differ from the spans measured. With the default thresholds and a dominant size of 11 the
      // bound is 19.8, so 20 passes and 19 does not; with a dominant size of 8 the ratio gives
      // 14.4 and the 18 point minimum decides.
      if (!(size > 0.0f && size >= t.min_font_size && size >= t.size_ratio * dominant)) continue;
      oversize += char_weight(span);
      ++count;
      chars += char_count(span);
      longest = std::max(longest, char_count(span));
    }
  }
  // The zero checks come first to guard the division and to turn down text without oversize spans.
  // A single initial beside 39 body characters has a share of 1/40, or 0.025.
  return total != 0 && oversize != 0 &&
         static_cast<float>(oversize) / static_cast<float>(total) <= t.max_oversize_share &&
         count <= static_cast<std::size_t>(limit(t.max_spans)) &&
         chars <= static_cast<std::size_t>(limit(t.max_total_chars)) &&
         longest <= static_cast<std::size_t>(limit(t.max_span_chars));
}

Rect union_of_lines(const std::vector<TextLine>& lines) {
  Rect box;
  for (const TextLine& line : lines) box.union_rect(line.rect, false);
  return box;
}

// Moves the oversize spans into `pending`; lines left empty go. True when a span moved.
bool take_oversize_spans(TextObject& text, float dominant, const OversizeSpanSplitter::Thresholds& t,
                         std::vector<PendingFat>& pending) {
  bool moved = false;
  std::vector<TextLine> kept;
  for (TextLine& line : text.lines) {
    std::vector<TextSpan> remaining;
    for (TextSpan& span : line.spans) {
      const float size = span.style.font_size;
      if (size > 0.0f && size >= t.min_font_size && size >= t.size_ratio * dominant) {
        pending.push_back({std::move(span), line.rotation});
        moved = true;
      } else {
        remaining.push_back(std::move(span));
      }
    }
    if (remaining.empty()) continue;
    line.spans = std::move(remaining);
    Rect box;
    for (const TextSpan& span : line.spans) box.union_rect(span.rect, false);
    // The line shrinks to the spans it keeps; if their boxes give no valid union, the old box
    // stays.
    if (box.valid()) line.rect = box;
    kept.push_back(std::move(line));
  }
  // The lines were moved into the kept list even when no span was taken, so this assignment is
  // always needed.
  text.lines = std::move(kept);
  if (moved && !text.lines.empty()) {
    const Rect box = union_of_lines(text.lines);
    if (box.valid()) text.rect = box;
  }
  return moved;
}

// The same box serves the line, the paragraph, its text and the frame. It is copied first because
// the span is moved into the line.
nimbel::common::FatObject frame_for(PendingFat pending) {
  const Rect box = pending.span.rect;
  TextLine line;
  line.rotation = pending.rotation;
  line.horizontal = pending.span.orientation == nimbel::common::Orientation::kHorizontal;
  line.rect = box;
  line.spans.push_back(std::move(pending.span));
  PageObject paragraph(nimbel::common::ObjectType::kParagraph, box, 1.0f, -1);
  TextObject* text = paragraph.get_text();
  text->num = 1;
  text->confidence = 1.0f;
  text->rect = box;
  text->rotation = pending.rotation;
  text->source_order_valid = false;
  text->lines.push_back(std::move(line));
  nimbel::common::FatObject frame;
  frame.group_value = 1;
  frame.rect = box;
  frame.members.push_back(std::move(paragraph));
  return frame;
}

}  // namespace

void OversizeSpanSplitter::split_to_fat(nimbel::common::Page& page) { split_to_fat(page, Thresholds{}); }

void OversizeSpanSplitter::split_to_fat(nimbel::common::Page& page, const Thresholds& thresholds) {
  std::vector<PendingFat> pending;
  for (auto it = page.objects.begin(); it != page.objects.end();) {
    TextObject* text = it->get_text();
    if (text == nullptr) {
      ++it;
      continue;
    }
    if (is_upright_text(*text)) {
      const float dominant = dominant_size(*text);
      // The order of the conditions matters: take_oversize_spans changes the text, so it runs only
      // after the limits hold. With the default share of 0.5 other spans always remain; only a
      // larger share can empty the object and have it erased.
      if (dominant > 0.0f && few_and_short(*text, dominant, thresholds) &&
          take_oversize_spans(*text, dominant, thresholds, pending) && text->lines.empty()) {
        it = page.objects.erase(it);
        continue;
      }
    }
    // The text's box may have shrunk, so the page object takes it over.
    it->rect = text->rect;
    ++it;
  }
  page.fat_objects.reserve(page.fat_objects.size() + pending.size());
  for (PendingFat& fat : pending) page.fat_objects.push_back(frame_for(std::move(fat)));
}

}  // namespace morvent::core
