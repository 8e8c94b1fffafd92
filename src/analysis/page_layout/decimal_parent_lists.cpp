/*
 * Finds a decimal clause followed by a bullet list, with up to three continuation paragraphs
 * between them, and replaces the sequence with one list object. A candidate is checked by
 * position, font-scaled distances and style, then its lines are gathered in reading order, parsed
 * again and validated. The object vector is changed only after a rebuild has succeeded, so a
 * rejected candidate leaves it untouched.
 */
#include <algorithm>
#include <cmath>
#include <optional>

#include "analysis/merging/non_blank_text.h"
#include "analysis/page_layout/clause_candidates.h"
#include "analysis/page_layout/clause_lists.h"

namespace morvent::core {

using nimbel::common::LevelNumFmt;
using nimbel::common::ListObject;
using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using utils::first_valid_text_line;

namespace {

constexpr std::size_t kMaxContinuations = 3;
// Tolerances as shares of the clause's font size, each within its bounds (pt).
struct ScaledTolerance {
  float share;
  float low;
  float high;
  // At 12 pt, the continuation's left tolerance is 0.45 * 12 = 5.4, cut to 5, while its gap
  // tolerance is 1.8 * 12 = 21.6, which lies within its bounds.
  float of(float font_size) const { return std::clamp(share * font_size, low, high); }
};
// A continuation starts where the clause body does and follows closely.
constexpr ScaledTolerance kContinuationLeft{0.45f, 2.0f, 5.0f};
constexpr ScaledTolerance kContinuationGap{1.8f, 12.0f, 24.0f};
// The bullets sit deeper than the clause, aligned with one another, and follow closely.
constexpr ScaledTolerance kBulletDepth{0.25f, 2.0f, 4.0f};
constexpr ScaledTolerance kBulletAlignment{0.12f, 0.75f, 1.5f};
constexpr ScaledTolerance kBulletGap{2.0f, 14.0f, 28.0f};
constexpr std::size_t kMinBullets = 2;

// A plain paragraph under the clause that continues its body.
bool is_continuation(const PageObject& object, const DocxDottedClauseCandidate& clause, float prev) {
  const TextObject* text = object.get_text();
  // The negated comparison also rejects a NaN position, which a plain "less than" test would let
  // through.
  if (object.type != ObjectType::kParagraph || !(object.rect.top >= prev) || text == nullptr ||
      text->lines.empty() || !is_upright_plain_text(*text)) {
    return false;
  }
  const TextLine* line = first_valid_text_line(*text);
  const TextLine* clause_line = first_valid_text_line(clause.text);
  // A paragraph with a decimal marker of its own is not taken as a continuation, so it cannot be
  // swallowed by the clause above.
  return line != nullptr && clause_line != nullptr && !detect_docx_single_decimal_marker(*line).matched &&
         std::fabs(line->rect.left - clause.body_left) <= kContinuationLeft.of(clause.font_size) &&
         object.rect.top - prev <= kContinuationGap.of(clause.font_size) &&
         text_lines_have_compatible_style(*clause_line, *line);
}

// A bullet list of two items or more, indented under the clause, its items aligned, starting
// closely below `prev`.
bool is_bullets_under(const PageObject& object, const DocxDottedClauseCandidate& clause, float prev) {
  const ListObject* list = object.get_list();
  // Items, markers and bodies are read by the same index, so their counts must agree.
  if (list == nullptr || list->items.size() < kMinBullets || list->marker_objects.size() != list->items.size() ||
      list->item_objects.size() != list->items.size() ||
      !std::all_of(list->items.begin(), list->items.end(),
                   [](const auto& item) { return item.num_fmt == LevelNumFmt::kBullet; })) {
    return false;
  }
  const float fs = clause.font_size;
  float m0 = 0.0f;
  float b0 = 0.0f;
  if (!get_docx_list_item_geometry(*list, 0, m0, b0) || !(m0 >= clause.marker_left + kBulletDepth.of(fs)) ||
      !(b0 >= clause.body_left + kBulletDepth.of(fs))) {
    return false;
  }
  for (std::size_t k = 1; k < list->items.size(); ++k) {
    float mk = 0.0f;
    float bk = 0.0f;
    // Each item is compared with the first one rather than its neighbour, so small shifts cannot
    // add up down the list.
    if (!get_docx_list_item_geometry(*list, k, mk, bk) || !(std::fabs(mk - m0) <= kBulletAlignment.of(fs)) ||
        !(std::fabs(bk - b0) <= kBulletAlignment.of(fs))) {
      return false;
    }
  }
  return object.rect.top >= prev && object.rect.top - prev <= kBulletGap.of(fs);
}

void append_lines(std::vector<TextLine>& lines, const TextObject& text) {
  lines.insert(lines.end(), text.lines.begin(), text.lines.end());
}

// The clause at `i`, its continuations and the bullets under them as one list object; none when
// they do not form one.
std::optional<PageObject> rebuilt_parent(const std::vector<PageObject>& objects, std::size_t i,
                                         const Rect& flow, std::size_t& last) {
  const auto clause = make_docx_clause_candidate(objects, i, true, false);
  // The clause must be a paragraph rather than part of a list, and have a single positive segment,
  // which the rebuilt list is validated against below.
  if (!clause || clause->from_list || clause->segments.size() != 1 || clause->segments.front() <= 0) {
    return std::nullopt;
  }
  float prev = clause->rect.bottom;
  std::size_t e = i + 1;
  while (e < objects.size() && e - i - 1 < kMaxContinuations && is_continuation(objects[e], *clause, prev)) {
    // The next gap is measured from this paragraph's bottom, not from the clause.
    prev = objects[e++].rect.bottom;
  }
  // The bullets must come right after the accepted continuations. A fourth continuation is tested
  // here as a bullet list and ends the attempt.
  if (e >= objects.size() || !is_bullets_under(objects[e], *clause, prev)) return std::nullopt;

  std::vector<TextLine> lines = clause->text.lines;
  Rect rect = clause->rect;
  const PageObject* bookmark = objects[i].is_bookmark_target ? &objects[i] : nullptr;
  for (std::size_t j = i + 1; j <= e; ++j) {
    rect.union_rect(objects[j].rect, false);
    // The first bookmark target in the sequence wins, the clause itself coming first. Later
    // targets are not carried over.
    if (bookmark == nullptr && objects[j].is_bookmark_target) bookmark = &objects[j];
    if (j < e) append_lines(lines, *objects[j].get_text());
  }
  const ListObject& bullets = *objects[e].get_list();
  for (std::size_t k = 0; k < std::min(bullets.marker_objects.size(), bullets.item_objects.size()); ++k) {
    // Marker lines go before the lines of their item, so the parser meets the bullet ahead of its
    // text.
    append_lines(lines, bullets.marker_objects[k]);
    append_lines(lines, bullets.item_objects[k]);
  }
  auto rebuilt = parse_docx_clause_list(make_docx_clause_header(objects[i].num, objects[i].confidence, rect), flow,
                                        std::move(lines), false);
  if (!rebuilt || !validate_rebuilt_docx_decimal_parent(*rebuilt->get_list(), clause->segments.front())) {
    return std::nullopt;
  }
  rebuilt->rect = rect;
  if (bookmark != nullptr) {
    rebuilt->is_bookmark_target = true;
    rebuilt->bookmark_point = bookmark->bookmark_point;
  }
  // Written only on success, so the caller may use it only when a list is returned.
  last = e;
  return rebuilt;
}

}  // namespace

void rebuild_docx_decimal_parent_lists(std::vector<PageObject>& objects, const Rect& flow) {
  for (std::size_t i = 0; i < objects.size();) {
    std::size_t last = i;
    auto rebuilt = rebuilt_parent(objects, i, flow, last);
    if (!rebuilt) {
      ++i;
      continue;
    }
    objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i),
                  objects.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    objects.insert(objects.begin() + static_cast<std::ptrdiff_t>(i), std::move(*rebuilt));
    // The scan starts over, since the new list changes what neighbouring objects see. Each success
    // replaces at least two objects with one, so the restarts come to an end.
    i = 0;
  }
}

}  // namespace morvent::core
