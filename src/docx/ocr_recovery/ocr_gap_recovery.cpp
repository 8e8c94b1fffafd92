/*
 * Recognises marked regions of a page raster again and adds the accepted text lines to the page.
 * For each region a crop is cut, shrunk if asked, and passed to the recogniser; line geometry is
 * measured in crop pixels, then the spans are mapped to page points, filtered by line and
 * renumbered. One pair of key counters runs through all regions, so lines from different regions
 * get different keys. A rejected region changes neither the page's spans nor the counters nor the
 * registries. Duplicates are removed once, after the last region.
 */
#include "docx/ocr_recovery/ocr_gap_recovery.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <set>

#include <opencv2/imgproc.hpp>

#include "ai/ocr_line_ink.h"
#include "analysis/spans/ocr_line_normal_extents.h"
#include "analysis/spans/ocr_span_duplicates.h"
#include "model/vel_logger.h"
#include "utils/vel_cv_utils.h"

namespace morvent::core {
namespace {

using nimbel::common::Point;
using nimbel::common::Rect;
using nimbel::common::TextSpan;
using LineKey = std::uint64_t;
using Axes = std::unordered_map<LineKey, Point>;

constexpr float kMinCropMargin = 2.0f;  // points around a region's rectangle
constexpr std::size_t kMinUnclaimedInkGlyphs = 2;

// Crop pixels to page points: v · factor + offset.
struct CropMapping {
  float factor = 1.0f;
  float x = 0.0f;
  float y = 0.0f;

  Rect map(const Rect& r) const {
    return {r.left * factor + x, r.top * factor + y, r.right * factor + x, r.bottom * factor + y};
  }
};

// The source-line id comes first; without one, the number carried in source_font serves, which is
// cast here and not dereferenced. Zero means the span has no line, and such a span is never
// accepted.
LineKey line_key_of(const TextSpan& span) {
  const auto line = static_cast<LineKey>(reinterpret_cast<std::uintptr_t>(span.source_font));
  return span.source_line_id != 0 ? span.source_line_id : line;
}

LineKey ocr_line_key_of(const TextSpan& span) {
  return static_cast<LineKey>(reinterpret_cast<std::uintptr_t>(span.source_font));
}

// The next free source-line key and line key of the page, above every key its spans hold.
struct KeyCounters {
  LineKey source_line = 0;
  LineKey line = 0;
};

KeyCounters seed_counters(const nimbel::common::Page& page) {
  // Page 3 starts at 3 · 2^32 + 1 = 12884901889 unless a span already holds a higher key. Rotated
  // spans are scanned too, since a key they hold must not be given out again.
  KeyCounters next{(static_cast<LineKey>(page.number) << 32) + 1, 1};
  for (const std::vector<TextSpan>* spans : {&page.spans, &page.rotated_spans}) {
    for (const TextSpan& span : *spans) {
      next.source_line = std::max(next.source_line, span.source_line_id + 1);
      next.line = std::max(next.line, ocr_line_key_of(span) + 1);
    }
  }
  return next;
}

// The pixel rectangle of the region grown by its margin, clamped to at least one pixel inside
// the raster.
cv::Rect crop_rect(const OcrLayoutGapRegion& region, float s, const cv::Size& size) {
  // The scale is in points per pixel. With a scale of 0.5, a left edge at 100 and a line pitch of
  // 12, the crop starts at pixel (100 - 12) / 0.5 = 176. Rounding down here and up at the far edge
  // keeps partly covered pixels in the crop.
  const float pad = std::max(region.line_pitch, kMinCropMargin);
  const int x0 = std::clamp(static_cast<int>(std::floor((region.rect.left - pad) / s)), 0, size.width - 1);
  const int y0 = std::clamp(static_cast<int>(std::floor((region.rect.top - pad) / s)), 0, size.height - 1);
  int x1 = static_cast<int>(std::ceil((region.rect.right + pad) / s));
  int y1 = static_cast<int>(std::ceil((region.rect.bottom + pad) / s));
  // The far edge is exclusive. A region lying outside the raster still yields one pixel, so the
  // crop is never empty.
  x1 = x1 > x0 ? std::min(x1, size.width) : x0 + 1;
  y1 = y1 > y0 ? std::min(y1, size.height) : y0 + 1;
  return {x0, y0, x1 - x0, y1 - y0};
}

// Changes the span in place, so it must run once per span and after the geometry has been
// measured. Invalid rectangles are left as they are and gain no position on the page.
void map_span(TextSpan& span, const CropMapping& m) {
  if (span.rect.valid()) span.rect = m.map(span.rect);
  if (span.line_rect.valid()) span.line_rect = m.map(span.line_rect);
  span.style.font_size *= m.factor;
  for (nimbel::common::Char& c : span.chars) {
    if (c.box.valid()) c.box = m.map(c.box);
    c.origin = {c.origin.x * m.factor + m.x, c.origin.y * m.factor + m.y};
  }
}

std::map<LineKey, Rect> line_rects(const std::vector<TextSpan>& spans) {
  std::map<LineKey, Rect> lines;
  for (const TextSpan& span : spans) {
    if (line_key_of(span) != 0) lines[line_key_of(span)].union_rect(span.rect, false);
  }
  return lines;
}

Point centre(const Rect& r) { return {(r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f}; }

bool inside(const Point& p, const Rect& r) {
  return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom;
}

// For unclaimed ink, a line collides only if its centre lies in an occupied row. Otherwise only
// the vertical overlap counts, against half the smaller height: a line from 100 to 112 and a row
// from 108 to 118 overlap by 4, not more than 5, so the line stays.
bool collides(const Rect& line, const OcrLayoutGapRegion& region) {
  return std::any_of(region.occupied_rows.begin(), region.occupied_rows.end(), [&](const Rect& row) {
    if (region.unclaimed_ink) return inside(centre(line), row);
    const float overlap = std::min(line.bottom, row.bottom) - std::max(line.top, row.top);
    return overlap > std::min(line.height(), row.height()) / 2.0f;
  });
}

// Expects spans already in page points, like the region. The crop is wider than the region, so
// lines from its margin can be read too; they are dropped here, as is any line whose centre is in
// none of the gap bands.
std::set<LineKey> accepted_lines(const std::vector<TextSpan>& spans, const OcrLayoutGapRegion& region) {
  std::set<LineKey> accepted;
  for (const auto& [key, line] : line_rects(spans)) {
    if (!line.valid() || !line.intersect(region.rect, 0.0f) || collides(line, region)) continue;
    const Point c = centre(line);
    if (std::any_of(region.gap_bands.begin(), region.gap_bands.end(), [&](const Rect& band) { return inside(c, band); })) {
      accepted.insert(key);
    }
  }
  return accepted;
}

// Blanks, line breaks, zero-width characters and code point 0 do not count as glyphs.
std::size_t visible_chars(const std::vector<TextSpan>& spans) {
  std::size_t n = 0;
  for (const TextSpan& span : spans) {
    n += static_cast<std::size_t>(std::count_if(span.chars.begin(), span.chars.end(), [](const nimbel::common::Char& c) {
      switch (c.code_point) {
        case 0: case '\t': case '\n': case '\r': case ' ': case 0xA0: case 0x200B: case 0x3000: case 0xFEFF:
          return false;
        default:
          return true;
      }
    }));
  }
  return n;
}

// What the crop measured per recogniser line key, in crop pixels.
struct CropGeometry {
  Axes axes;
  std::unordered_map<LineKey, float> normal_extents;
  std::unordered_map<LineKey, Rect> ink_rects;
  std::unordered_map<LineKey, float> ink_normal_extents;
};

// Gives the spans keys of their own on the page and files the geometry of their lines under them.
void renumber_and_record(std::vector<TextSpan>& spans, const CropGeometry& crop, const CropMapping& m,
                         KeyCounters& next, const common::OcrSourceLineRegistries& registries) {
  std::map<LineKey, LineKey> source_lines;
  std::map<LineKey, LineKey> lines;
  for (TextSpan& span : spans) {
    // Both old keys are read before the span is changed, because each may come from source_font,
    // which is overwritten below.
    const LineKey old_key = line_key_of(span);
    const LineKey old_line = ocr_line_key_of(span) != 0 ? ocr_line_key_of(span) : old_key;
    // The counter's value is stored only when the old key is new, and only then does the counter
    // move on. Spans that shared a line in the crop therefore still share one on the page.
    const auto [source_line, new_source_line] = source_lines.try_emplace(old_key, next.source_line);
    if (new_source_line) ++next.source_line;
    const auto [line, new_line] = lines.try_emplace(old_line, next.line);
    if (new_line) ++next.line;
    span.source_line_id = source_line->second;
    span.source_font = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(line->second));
  }
  for (const auto& [old_key, new_key] : source_lines) {
    if (const auto ink = crop.ink_rects.find(old_key); ink != crop.ink_rects.end()) {
      (*registries.ink_rects)[new_key] = ink->second.valid() ? m.map(ink->second) : ink->second;
    }
    if (const auto e = crop.normal_extents.find(old_key); e != crop.normal_extents.end()) {
      (*registries.normal_extents)[new_key] = e->second * m.factor;
    }
    if (const auto e = crop.ink_normal_extents.find(old_key); e != crop.ink_normal_extents.end()) {
      (*registries.ink_normal_extents)[new_key] = e->second * m.factor;
    }
    // The mapping scales both directions alike and shifts, which leaves a direction unchanged, so
    // the axis is filed without conversion.
    if (const auto axis = crop.axes.find(old_key); axis != crop.axes.end()) (*registries.axes)[new_key] = axis->second;
  }
}

// The region's accepted spans in page points, renumbered; none when it yields no accepted line.
std::vector<TextSpan> recover_region(const cv::Mat& raster, float s, const OcrLayoutGapRegion& region,
                                     const OcrCropRecogniser& recognise, KeyCounters& next,
                                     const common::OcrSourceLineRegistries& registries, std::int32_t page_number) {
  const cv::Rect pixels = crop_rect(region, s, raster.size());
  cv::Mat crop = raster(pixels);
  if (region.ocr_scale > 0.0f && region.ocr_scale < 1.0f) {
    cv::Mat scaled;
    cv::resize(crop, scaled, {}, region.ocr_scale, region.ocr_scale, cv::INTER_AREA);
    crop = scaled;
  }
  std::vector<TextSpan> spans;
  CropGeometry geometry;
  recognise(crop, spans, geometry.axes);
  if (spans.empty()) return {};
  // Both measurements need the spans in the pixels of this very crop, so they come before the
  // mapping to page points.
  geometry.normal_extents = utils::OcrLineNormalExtents::collect_ocr_source_line_normal_extents(spans, geometry.axes);
  utils::OcrLineInk::measure_ocr_line_ink_rects(crop, spans, geometry.axes, geometry.ink_rects,
                                               geometry.ink_normal_extents);
  // The factor undoes the shrinking: at 0.5 points per pixel and a crop reduced to 0.25, one crop
  // pixel is 0.5 / 0.25 = 2 points. The offset uses the raster's scale alone, as the crop's corner
  // was taken before the reduction.
  const CropMapping m{s / (region.ocr_scale > 0.0f ? region.ocr_scale : 1.0f), pixels.x * s, pixels.y * s};
  for (TextSpan& span : spans) map_span(span, m);
  const std::set<LineKey> accepted = accepted_lines(spans, region);
  if (accepted.empty()) return {};
  std::erase_if(spans, [&](const TextSpan& span) { return !accepted.contains(line_key_of(span)); });
  // A single glyph read from unclaimed ink is not enough to keep the region. The count covers the
  // accepted lines together, as the others are already erased.
  if (region.unclaimed_ink && visible_chars(spans) < kMinUnclaimedInkGlyphs) return {};
  // Runs only after the last rejection, so no keys are used up and no geometry is filed for lines
  // that are not kept.
  renumber_and_record(spans, geometry, m, next, registries);
  log_format(kLogDebug, "OCR layout gap recovery. page={} object={} gaps={} lines={}", page_number,
             region.object_number, region.gap_bands.size(), accepted.size());
  return spans;
}

}  // namespace

std::uint64_t recover_ocr_layout_gap_lines(nimbel::common::Page& page, const std::vector<OcrLayoutGapRegion>& regions,
                                           const OcrCropRecogniser& recognise,
                                           const common::OcrSourceLineRegistries& registries) {
  constexpr std::uint64_t kNothingRecovered = std::numeric_limits<std::uint64_t>::max();
  if (regions.empty() || page.number < 1) return kNothingRecovered;
  const cv::Mat raster = utils::VelCVUtils::image_object_to_mat_view(page.page_image);
  if (raster.empty()) return kNothingRecovered;
  KeyCounters next = seed_counters(page);
  // Taken before any region is read, as the counter moves on with each accepted line. It is
  // returned even if no region yields a line; no span of the page then has a key that high.
  const LineKey first = next.source_line;
  const float s = page.image_scale > 0.0f ? page.image_scale : 1.0f;
  for (const OcrLayoutGapRegion& region : regions) {
    std::vector<TextSpan> spans = recover_region(raster, s, region, recognise, next, registries, page.number);
    page.spans.insert(page.spans.end(), std::make_move_iterator(spans.begin()), std::make_move_iterator(spans.end()));
  }
  // Must wait until all regions are in, so that lines found by two overlapping crops can be
  // compared as well.
  utils::OcrSpanDuplicates::remove_colocated_duplicate_ocr_spans(page.spans);
  return first;
}

}  // namespace morvent::core
