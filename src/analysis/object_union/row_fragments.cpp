// OCR rows split between a paragraph line and a one-line object of their own: the piece goes
// back into the line that continues it.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <utility>

#include "analysis/object_union/object_union.h"
#include "analysis/object_union/text_rotation.h"
#include "model/line_geometry.h"

namespace morvent::core {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// Indices into the object list and into the target's lines. They hold until the erase pass,
// because moving spans changes neither the objects' positions nor a target's line count.
struct Match {
  std::size_t object = 0;
  std::size_t line = 0;
  float score = 0.0f;
};

// The paragraph's text. One-item lists with a blank marker would qualify as well, but no list
// object reaches this step yet.
TextObject* resolve_detached_docx_ocr_text(PageObject& object) {
  return object.type == ObjectType::kParagraph ? object.get_text() : nullptr;
}

// Missing, non-finite and non-positive values are skipped, and 0 means that nothing usable was
// left; close() accepts such an unknown.
template <typename Value>
float lower_median(const TextLine& line, Value value) {
  std::vector<float> values;
  for (const TextSpan& span : line.spans) {
    const std::optional<float> v = value(span);
    if (v && std::isfinite(*v) && *v > 0.0f) values.push_back(*v);
  }
  if (values.empty()) return 0.0f;
  std::sort(values.begin(), values.end());
  // An even count takes the lower middle value, so the result is one that occurs in the line: 8,
  // 9, 10, 20 gives index 1, the value 9.
  return values[(values.size() - 1) / 2];
}

float resolve_ocr_line_span_height(const TextLine& line) {
  return lower_median(line, [](const TextSpan& s) -> std::optional<float> {
    return s.rect.valid() ? std::optional<float>(s.rect.height()) : std::nullopt;
  });
}

float resolve_ocr_line_font_size(const TextLine& line) {
  return lower_median(line, [](const TextSpan& s) -> std::optional<float> { return s.style.font_size; });
}

// The first table whose borders enclose the line's centre. An invalid line box gives none, the
// same answer as for a line outside the tables.
std::optional<std::size_t> table_region(const TextLine& line, const std::vector<Rect>& tables) {
  if (!line.rect.valid()) return std::nullopt;
  const float x = (line.rect.left + line.rect.right) * 0.5f;
  const float y = (line.rect.top + line.rect.bottom) * 0.5f;
  for (std::size_t i = 0; i < tables.size(); ++i) {
    const Rect& t = tables[i];
    if (t.valid() && t.left <= x && x <= t.right && t.top <= y && y <= t.bottom) return i;
  }
  return std::nullopt;
}

// The one OCR detection all spans come from (every span with a source-font handle); 0 else.
uint64_t single_detection(const TextLine& line) {
  if (line.spans.empty()) return 0;
  const uint64_t id = line.spans.front().source_line_id;
  for (const TextSpan& span : line.spans) {
    // One span without a handle or from another detection spoils the whole line, since the result
    // stands for all its spans.
    if (span.source_font == nullptr || span.source_line_id != id) return 0;
  }
  return id;
}

bool fonts_differ(const TextLine& a, const TextLine& b) {
  for (const TextSpan& x : a.spans) {
    for (const TextSpan& y : b.spans) {
      if (x.source_font != y.source_font) return true;
    }
  }
  return false;
}

// An unknown (zero) measure does not block a match. Otherwise the difference may be half the
// smaller value: 10 and 15 pass, 10 and 16 do not.
bool close(float a, float b) { return !(a > 0.0f && b > 0.0f) || std::fabs(a - b) <= 0.5f * std::min(a, b); }

// The candidate's score, or none when `line` cannot take the fragment.
std::optional<float> score(const TextLine& line, const TextLine& fragment, const std::vector<Rect>& tables) {
  // Two empty results compare equal, so two lines outside the tables may join, while a line in a
  // table and one outside may not.
  if (table_region(line, tables) != table_region(fragment, tables)) return std::nullopt;
  if (!line.horizontal || !fragment.horizontal || !line.rect.valid() || !fragment.rect.valid()) return std::nullopt;
  const uint64_t id = single_detection(line);
  // Id 0 is refused before the comparison; without that, two lines that both lack a single
  // detection would count as sharing one.
  if (id == 0 || single_detection(fragment) != id || !fonts_differ(line, fragment)) return std::nullopt;
  if (!utils::LineGeometry::is_same_line(line.rect, fragment.rect, true)) return std::nullopt;
  const float line_height = resolve_ocr_line_span_height(line);
  const float fragment_height = resolve_ocr_line_span_height(fragment);
  if (!close(line_height, fragment_height) ||
      !close(resolve_ocr_line_font_size(line), resolve_ocr_line_font_size(fragment))) {
    return std::nullopt;
  }
  const Rect& l = line.rect;
  const Rect& f = fragment.rect;
  float gap = 0.0f;
  // The fragment may lie on either side, and touching boxes have a gap of 0. Boxes that overlap
  // horizontally are refused, as neither continues the other.
  if (f.left >= l.right) {
    gap = f.left - l.right;
  } else if (l.left >= f.right) {
    gap = l.left - f.right;
  } else {
    return std::nullopt;
  }
  // The reach is four times the larger span height, but at least 36: heights 10 and 12 allow a gap
  // of 48, heights of 9 or less allow 36.
  if (gap > std::max(4.0f * std::max(line_height, fragment_height), 36.0f)) return std::nullopt;
  const float overlap = std::max(0.0f, std::min(l.bottom, f.bottom) - std::max(l.top, f.top));
  const float centres = std::fabs((l.top + l.bottom) * 0.5f - (f.top + f.bottom) * 0.5f);
  // Vertical overlap as a share of the lower box dominates; centre distance and gap mainly
  // separate near ties. Two boxes 10 high, shifted by 2 and 20 apart, score 0.8 - 0.02 - 0.02 =
  // 0.76. The floor of 1 keeps very flat boxes from inflating the share.
  return overlap / std::max(1.0f, std::min(l.height(), f.height())) - 0.01f * centres - 0.001f * gap;
}

// Two lines are the minimum for a target, while a fragment's text has exactly one. No object can
// therefore be both, and no target is removed by the same run.
bool is_target(PageObject& object) {
  const TextObject* text = object.get_text();
  return object.type == ObjectType::kParagraph && text != nullptr && text->lines.size() >= 2 && is_upright_text(*text);
}

std::optional<Match> best_target(std::vector<PageObject>& objects, std::size_t i, const TextLine& fragment,
                                 const std::vector<Rect>& tables) {
  std::optional<Match> best;
  for (std::size_t j = 0; j < objects.size(); ++j) {
    if (j == i || !is_target(objects[j])) continue;
    const std::vector<TextLine>& lines = objects[j].get_text()->lines;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const std::optional<float> s = score(lines[k], fragment, tables);
      // The strict comparison keeps the earliest object and line when scores are equal.
      if (s && (!best || *s > best->score)) best = Match{j, k, *s};
    }
  }
  return best;
}

}  // namespace

// Works in three passes: match, move, erase. Matching finishes before the first move, so every
// fragment is scored against the original line boxes and an earlier move cannot change a later
// choice. Several fragments may go into the same line.
void ObjectUnion::reattach_docx_ocr_row_fragments(std::vector<PageObject>& objects, const std::vector<Rect>& tables) {
  std::vector<std::optional<Match>> matches(objects.size());
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const TextObject* detached = resolve_detached_docx_ocr_text(objects[i]);
    if (detached == nullptr || detached->lines.size() != 1 || !is_upright_text(*detached)) continue;
    matches[i] = best_target(objects, i, detached->lines.front(), tables);
  }
  std::vector<bool> removed(objects.size(), false);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (!matches[i]) continue;
    TextObject* target = objects[matches[i]->object].get_text();
    TextObject* detached = resolve_detached_docx_ocr_text(objects[i]);
    if (target == nullptr || detached == nullptr || detached->lines.empty()) continue;
    TextLine& line = target->lines[matches[i]->line];
    std::vector<TextSpan>& moved = detached->lines.front().spans;
    std::move(moved.begin(), moved.end(), std::back_inserter(line.spans));
    moved.clear();
    line.cleanup(false);
    // The box is rebuilt from all the target's lines once the spans are in, and goes to both the
    // text and its page object so that the two agree.
    Rect box;
    for (const TextLine& l : target->lines) box.union_rect(l.rect, false);
    target->rect = box;
    objects[matches[i]->object].rect = box;
    removed[i] = true;
  }
  // Going from the back keeps the indices still to be visited in step with `removed`; erasing from
  // the front would shift them.
  for (std::size_t i = objects.size(); i-- > 0;) {
    if (removed[i]) objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace morvent::core
