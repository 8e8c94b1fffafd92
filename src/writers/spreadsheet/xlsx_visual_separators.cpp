/*
 * Adds column boundaries where texts standing side by side would otherwise share a column. Texts
 * outside tables are sorted by left edge, near pairs with no boundary between them propose the
 * midpoint of their gap, and proposals whose gaps overlap enough are merged into one boundary. The
 * steps pass pointers to the rectangles inside the page objects, so those objects must stay in
 * place until the pairs are examined. All pairs are judged against the boundaries as they were on
 * entry.
 */
#include <algorithm>
#include <cstddef>

#include "writers/spreadsheet/xlsx_visual_boundaries.h"
#include "writers/spreadsheet/xlsx_visual_columns.h"

namespace morvent::conversion::xlsx {
namespace {
using nimbel::common::PageObject;
using nimbel::common::Rect;

// Gaps, overlaps and joint gaps at or below this many points separate nothing.
constexpr float kSeparatorGap = 2.0f;
constexpr float kSeparatorOverlap = 1.0f;

// A proposed boundary midway between two side-by-side texts.
struct SeparatorCandidate {
  float position = 0.0f;
  float gap_left = 0.0f;   // right edge of the left text
  float gap_right = 0.0f;  // left edge of the right text
};

// Negative when the bands are apart: 10 to 20 and 25 to 30 give 20 - 25 = -5.
float vertical_overlap(float top_a, float bottom_a, float top_b, float bottom_b) {
  return std::min(bottom_a, bottom_b) - std::max(top_a, top_b);
}

std::vector<const Rect*> separable_texts(const std::vector<PageObject*>& objects) {
  std::vector<const Rect*> texts;
  for (const PageObject* object : objects) {
    if (object == nullptr || !object->rect.valid()) continue;
    const nimbel::common::TextObject* text = object->get_text();
    if (text == nullptr || !text->images.empty() ||
        VisualBoundaries::rect_overlaps_visual_table(object->rect, objects)) {
      continue;
    }
    texts.push_back(&object->rect);
  }
  // The pair scan stops at the first text too far to the right, which works only when texts are
  // ordered by left edge.
  std::sort(texts.begin(), texts.end(), [](const Rect* a, const Rect* b) {
    if (a->left != b->left) return a->left < b->left;
    return a->top < b->top;
  });
  return texts;
}

// Some third text crosses the midpoint within the band the two texts share.
bool gap_is_crossed(const std::vector<const Rect*>& texts, const Rect& a, const Rect& b,
                    float mid) {
  const float top = std::max(a.top, b.top);
  const float bottom = std::min(a.bottom, b.bottom);
  return std::any_of(texts.begin(), texts.end(), [&](const Rect* c) {
    return c != &a && c != &b && c->left + 1.0f < mid && mid < c->right - 1.0f &&
           vertical_overlap(c->top, c->bottom, top, bottom) > kSeparatorOverlap;
  });
}

std::vector<SeparatorCandidate> separator_records(const std::vector<float>& result,
                                                  const std::vector<const Rect*>& texts) {
  std::vector<SeparatorCandidate> records;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const Rect& a = *texts[i];
    const int last_a = VisualBoundaries::boundary_span_for(result, a.left, a.right).second;
    // The last column a reaches closes at the next boundary; a text starting less than 1 pt before
    // it, or beyond, ends the inner loop. Reading last_a + 1 needs a list with at least one
    // interval, hence the caller's size check.
    const float limit = result[static_cast<std::size_t>(last_a) + 1] - 1.0f;
    for (std::size_t j = i + 1; j < texts.size() && texts[j]->left < limit; ++j) {
      const Rect& b = *texts[j];
      // A text whose first column lies after a's last one already has a boundary between them and
      // needs no new one.
      if (b.left - a.right <= kSeparatorGap ||
          vertical_overlap(a.top, a.bottom, b.top, b.bottom) <= kSeparatorOverlap ||
          VisualBoundaries::boundary_span_for(result, b.left, b.right).first > last_a) {
        continue;
      }
      const float mid = (b.left + a.right) * 0.5f;
      if (!gap_is_crossed(texts, a, b, mid)) records.push_back({mid, a.right, b.left});
    }
  }
  return records;
}

// One boundary per run of records whose gaps keep a common part wider than 2 pt.
std::vector<float> group_separators(std::vector<SeparatorCandidate> records) {
  std::sort(records.begin(), records.end(),
            [](const SeparatorCandidate& a, const SeparatorCandidate& b) {
              return a.position < b.position;
            });
  std::vector<float> boundaries;
  std::size_t i = 0;
  while (i < records.size()) {
    float gap_left = records[i].gap_left;
    float gap_right = records[i].gap_right;
    double sum = records[i].position;
    std::size_t count = 1;
    // On a break, i stays at the record that did not fit, so that record opens the next group.
    for (++i; i < records.size(); ++i) {
      const float left = std::max(gap_left, records[i].gap_left);
      const float right = std::min(gap_right, records[i].gap_right);
      if (right - left <= kSeparatorGap) break;
      gap_left = left;
      gap_right = right;
      sum += records[i].position;
      ++count;
    }
    const float mean = static_cast<float>(sum / static_cast<double>(count));
    // Gaps 100 to 110 and 107 to 140 share 107 to 110; the mean of 105 and 123.5 is 114.25, which
    // is pulled back to 109. Because the shared part is wider than 2 pt, the lower clamp limit
    // stays below the upper one.
    boundaries.push_back(std::clamp(mean, gap_left + 1.0f, gap_right - 1.0f));
  }
  return boundaries;
}

}  // namespace

void VisualColumns::add_separating_boundaries_for_visual_text(
    std::vector<float>& result, const std::vector<PageObject*>& objects, const Rect& page) {
  if (result.size() < 2) return;
  const std::vector<float> separators =
      group_separators(separator_records(result, separable_texts(objects)));
  result.insert(result.end(), separators.begin(), separators.end());
  VisualBoundaries::normalize_boundaries(result, page.left, page.right);
}

}  // namespace morvent::conversion::xlsx
