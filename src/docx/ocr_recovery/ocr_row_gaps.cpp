/*
 * Finds places inside paragraph objects where OCR rows stand too far apart, so that the strips
 * between them can be recognised again. Spans are first united into rows per object, and each
 * object's own line pitch is measured. The median of those pitches then serves objects with too
 * few rows to measure, which is why all paragraphs are collected before the first one is tested.
 */
#include "docx/ocr_recovery/ocr_row_gaps.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "model/positive_finite_median.h"
#include "model/rotation_tolerance.h"

namespace morvent::utils {

float resolve_docx_ocr_gap_line_pitch(std::vector<float> centres, float fallback) {
  constexpr std::size_t kMinCentres = 4;
  constexpr std::size_t kMinSteps = 3;
  constexpr float kMinStep = 0.5f;
  // A NaN would break the ordering std::sort relies on, so non-finite centres go first.
  std::erase_if(centres, [](float c) { return !std::isfinite(c); });
  std::sort(centres.begin(), centres.end());
  if (centres.size() >= kMinCentres) {
    std::vector<float> steps;
    for (std::size_t i = 1; i < centres.size(); ++i) {
      // Rows at nearly the same height, such as two pieces of one line, would pull the median
      // towards zero.
      if (centres[i] - centres[i - 1] > kMinStep) steps.push_back(centres[i] - centres[i - 1]);
    }
    if (steps.size() >= kMinSteps) {
      std::sort(steps.begin(), steps.end());
      const std::size_t n = steps.size();
      // Centres 10, 22, 34 and 70 give steps 12, 12 and 36, so the pitch is 12 and the wide gap
      // does not stretch it.
      return n % 2 == 1 ? steps[n / 2] : (steps[n / 2 - 1] + steps[n / 2]) / 2.0f;
    }
  }
  return fallback > 0.0f && std::isfinite(fallback) ? fallback : 0.0f;
}

}  // namespace morvent::utils

namespace morvent::core {
namespace {

using nimbel::common::kRotationTolerance;
using nimbel::common::Object;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

constexpr float kObjectSlack = 2.0f;       // points around the object that still hold its rows
constexpr float kGapPitchFactor = 1.6f;    // rows further apart than this many pitches leave a gap

struct ObjectRows {
  // Points into the caller's objects, so it holds only while that vector is unchanged.
  const Object* object = nullptr;
  std::vector<Rect> rows;
  // Parallel to rows, both from top to bottom.
  std::vector<float> row_centres;
  float pitch = 0.0f;
};

float centre_y(const Rect& r) { return (r.top + r.bottom) / 2.0f; }

bool centre_inside(const Rect& box, const Rect& area) {
  const float x = (box.left + box.right) / 2.0f;
  const float y = centre_y(box);
  return x >= area.left - kObjectSlack && x <= area.right + kObjectSlack && y >= area.top - kObjectSlack &&
         y <= area.bottom + kObjectSlack;
}

ObjectRows collect_ocr_rows_in_object(const Object& object, const std::vector<TextSpan>& spans) {
  std::map<std::uint64_t, Rect> lines;
  for (const TextSpan& span : spans) {
    if (span.source_line_id == 0 || !span.rect.valid() || std::fabs(span.rotation) > kRotationTolerance ||
        !centre_inside(span.rect, object.rect)) {
      continue;
    }
    lines[span.source_line_id].union_rect(span.rect, false);
  }
  ObjectRows rows;
  rows.object = &object;
  for (const auto& [key, r] : lines) {
    if (r.valid()) rows.rows.push_back(r);
  }
  // The map yields rows in line id order, but the gap test compares neighbours from top to bottom.
  std::stable_sort(rows.rows.begin(), rows.rows.end(),
                   [](const Rect& a, const Rect& b) { return centre_y(a) < centre_y(b); });
  for (const Rect& r : rows.rows) rows.row_centres.push_back(centre_y(r));
  // A fallback of 0 marks a pitch that could not be measured, which keeps it out of the page
  // median.
  rows.pitch = utils::resolve_docx_ocr_gap_line_pitch(rows.row_centres, 0.0f);
  return rows;
}

}  // namespace

std::vector<OcrLayoutGapRegion> detect_docx_ocr_layout_gaps(const std::vector<Object>& objects,
                                                            const std::vector<TextSpan>& spans) {
  std::vector<ObjectRows> paragraphs;
  std::vector<double> pitches;
  for (const Object& object : objects) {
    if (object.type != nimbel::common::ObjectType::kParagraph || !object.rect.valid()) continue;
    paragraphs.push_back(collect_ocr_rows_in_object(object, spans));
    if (paragraphs.back().pitch > 0.0f) pitches.push_back(paragraphs.back().pitch);
  }
  const float page_pitch = static_cast<float>(common::positive_finite_median(pitches).value_or(0.0));
  std::vector<OcrLayoutGapRegion> regions;
  for (const ObjectRows& paragraph : paragraphs) {
    if (paragraph.rows.size() < 2) continue;
    const float pitch = utils::resolve_docx_ocr_gap_line_pitch(paragraph.row_centres, page_pitch);
    if (!(pitch > 0.0f)) continue;
    const Rect& area = paragraph.object->rect;
    OcrLayoutGapRegion region;
    for (std::size_t i = 1; i < paragraph.rows.size(); ++i) {
      const Rect& above = paragraph.rows[i - 1];
      const Rect& below = paragraph.rows[i];
      // With a pitch of 12 the centres must be more than 19.2 apart, and rows that touch or
      // overlap leave no strip to search.
      if (above.bottom < below.top && paragraph.row_centres[i] - paragraph.row_centres[i - 1] > kGapPitchFactor * pitch) {
        region.gap_bands.push_back({area.left, above.bottom, area.right, below.top});
      }
    }
    if (region.gap_bands.empty()) continue;
    region.rect = area;
    region.occupied_rows = paragraph.rows;
    region.line_pitch = pitch;
    region.object_number = paragraph.object->num;
    regions.push_back(std::move(region));
  }
  return regions;
}

}  // namespace morvent::core
