/*
 * Finds large dark shapes on the page raster that no text accounts for and turns each into a
 * region for another recognition pass. Recognised characters supply the size limits and, with
 * images, figures and tables, a mask that blanks claimed ink before components are extracted. The
 * surviving boxes are joined along the line, and those taller than the tallest character become
 * regions. Masking, closing, joining and the height test depend on running in that order. Boxes
 * from the raster are in pixels and are multiplied by the image scale to get points.
 */
#include "docx/ocr_recovery/unclaimed_ink.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include <opencv2/imgproc.hpp>

#include "docx/ocr_recovery/ink_component_boxes.h"
#include "model/text_code_points.h"
#include "utils/vel_cv_utils.h"

namespace morvent::core {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

bool is_blank(std::uint32_t cp) {
  return utils::is_blank_code_point(cp, utils::BlankSet::kInklessBlanks);
}

// The three lists grow together, so a non-empty boxes list means the medians and the maximum have
// values to work on.
struct RecognisedChars {
  std::vector<Rect> boxes;
  std::vector<float> heights;
  std::vector<float> smaller_sides;
};

RecognisedChars collect_chars(const std::vector<TextSpan>& spans, RecognisedChars chars) {
  for (const TextSpan& span : spans) {
    for (const nimbel::common::Char& c : span.chars) {
      if (is_blank(c.code_point) || !c.box.valid()) continue;
      chars.boxes.push_back(c.box);
      chars.heights.push_back(c.box.height());
      chars.smaller_sides.push_back(std::min(c.box.width(), c.box.height()));
    }
  }
  return chars;
}

// Needs at least one value. An even count yields the upper of the two middle ones: 8, 10, 12 and
// 14 give 12.
float upper_median(std::vector<float> values) {
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// Sets the pixels of `r` (points, `scale` points per pixel) grown by `margin` pixels to 255.
void paint_mask(cv::Mat& mask, const Rect& r, int margin, float scale) {
  // Rounding outwards covers partly touched pixels: at scale 0.5 and margin 2, an extent from 10.2
  // to 15.1 becomes columns 18 up to 33. Clamping leaves nothing to paint for a rectangle off the
  // page.
  const int x0 = std::max(0, static_cast<int>(std::floor(r.left / scale)) - margin);
  const int y0 = std::max(0, static_cast<int>(std::floor(r.top / scale)) - margin);
  const int x1 = std::min(mask.cols, static_cast<int>(std::ceil(r.right / scale)) + margin);
  const int y1 = std::min(mask.rows, static_cast<int>(std::ceil(r.bottom / scale)) + margin);
  if (x1 > x0 && y1 > y0) mask(cv::Rect(x0, y0, x1 - x0, y1 - y0)).setTo(255);
}

cv::Mat dark_ink(const cv::Mat& raster) {
  // A single-channel raster shares its pixels with grey, so the threshold goes to a separate image
  // and leaves the page untouched.
  cv::Mat grey = raster;
  if (raster.channels() == 3) cv::cvtColor(raster, grey, cv::COLOR_BGR2GRAY);
  if (raster.channels() == 4) cv::cvtColor(raster, grey, cv::COLOR_BGRA2GRAY);
  cv::Mat ink;
  cv::threshold(grey, ink, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);
  return ink;
}

bool overlaps_any(const Rect& r, const std::vector<Rect>& boxes) {
  return std::any_of(boxes.begin(), boxes.end(), [&](const Rect& b) { return r.intersect(b, 0.0f); });
}

// Heights 20 and 25 with a gap of 10 and a vertical overlap of 15 pass, since 10 < 20 and 30 > 20.
// Boxes that overlap sideways have a negative gap.
bool side_by_side(const Rect& a, const Rect& b) {
  const float smaller = std::min(a.height(), b.height());
  const float gap = std::max(a.left, b.left) - std::min(a.right, b.right);
  const float overlap = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return gap < smaller && 2.0f * overlap > smaller;
}

// The index of a blob other than `i` that stands side by side with blob `i`, if any.
std::optional<std::size_t> partner_of(const std::vector<Rect>& blobs, std::size_t i) {
  for (std::size_t j = 0; j < blobs.size(); ++j) {
    if (j != i && side_by_side(blobs[i], blobs[j])) return j;
  }
  return std::nullopt;
}

// Joins blobs that stand side by side on one line until no pair does; a join keeps the union
// at the lower index. Blobs before `next` are settled: no two of them join. A blob that grows
// is checked again against all others at once, so each join and each settling costs one scan
// of the list: O(n²) comparisons for n blobs.
std::vector<Rect> merge_side_by_side(std::vector<Rect> blobs) {
  std::size_t next = 0;
  while (next < blobs.size()) {
    std::size_t current = next;
    while (const std::optional<std::size_t> partner = partner_of(blobs, current)) {
      const std::size_t keep = std::min(current, *partner);
      const std::size_t drop = std::max(current, *partner);
      blobs[keep].union_rect(blobs[drop], false);
      blobs.erase(blobs.begin() + static_cast<std::ptrdiff_t>(drop));
      // Erasing a settled blob shifts the unsettled ones down by one.
      if (drop < next) --next;
      current = keep;
    }
    // If blob next was joined into a settled one, its successor has moved to that index and needs
    // its own scan.
    if (current == next) ++next;
  }
  return blobs;
}

std::vector<Rect> line_rects(const nimbel::common::Page& page) {
  std::map<std::uint64_t, Rect> lines;
  for (const std::vector<TextSpan>* spans : {&page.spans, &page.rotated_spans}) {
    for (const TextSpan& span : *spans) {
      if (span.source_line_id != 0) lines[span.source_line_id].union_rect(span.rect, false);
    }
  }
  std::vector<Rect> rects;
  for (const auto& [key, r] : lines) rects.push_back(r);
  return rects;
}

}  // namespace

std::vector<OcrLayoutGapRegion> detect_unclaimed_ink_regions(const nimbel::common::Page& page,
                                                             const std::vector<nimbel::common::Object>& objects) {
  const cv::Mat raster = utils::VelCVUtils::image_object_to_mat_view(page.page_image);
  const float s = page.image_scale;
  if (raster.empty() || !(s > 0.0f)) return {};
  const RecognisedChars chars = collect_chars(page.rotated_spans, collect_chars(page.spans, {}));
  if (chars.boxes.empty()) return {};
  const float typical_height = upper_median(chars.heights);
  const float typical_side = upper_median(chars.smaller_sides);
  if (!(typical_height > 0.0f) || !(typical_side > 0.0f)) return {};

  // Roughly one point in pixels: 0.24 points per pixel gives 4.
  const int r = std::max(1, static_cast<int>(std::lroundf(1.0f / s)));
  cv::Mat mask = cv::Mat::zeros(raster.size(), CV_8UC1);
  for (const Rect& box : chars.boxes) paint_mask(mask, box, r, s);
  for (const nimbel::common::ImageObject& image : page.images) paint_mask(mask, image.rect, 0, s);
  for (const nimbel::common::Object& object : objects) {
    if (object.type == ObjectType::kFigure || object.type == ObjectType::kStandardTable) paint_mask(mask, object.rect, 0, s);
  }
  cv::Mat ink = dark_ink(raster);
  // Claimed ink goes before the closing, which could otherwise bridge it to a neighbouring blob.
  ink.setTo(0, mask);
  mask.release();
  cv::morphologyEx(ink, ink, cv::MORPH_CLOSE, cv::getStructuringElement(cv::MORPH_ELLIPSE, {2 * r + 1, 2 * r + 1}));

  std::vector<Rect> blobs;
  for (const cv::Rect& box : ink_component_boxes(ink)) {
    const float w_pt = box.width * s;
    const float h_pt = box.height * s;
    // Drops specks and thin rules: with a typical side of 5 and height of 10, a line of 4 by 300
    // points fails on its smaller side.
    if (std::min(w_pt, h_pt) < typical_side || std::max(w_pt, h_pt) < typical_height) continue;
    const Rect blob{box.x * s, box.y * s, (box.x + box.width) * s, (box.y + box.height) * s};
    // The box may still enclose recognised characters whose pixels were masked, as a drawn frame
    // around text does.
    if (!overlaps_any(blob, chars.boxes)) blobs.push_back(blob);
  }

  const float tallest = *std::max_element(chars.heights.begin(), chars.heights.end());
  const std::vector<Rect> lines = line_rects(page);
  std::vector<OcrLayoutGapRegion> regions;
  for (const Rect& blob : merge_side_by_side(std::move(blobs))) {
    if (!(tallest > 0.0f) || !(blob.height() > tallest)) continue;
    OcrLayoutGapRegion region;
    region.rect = blob;
    for (const Rect& line : lines) {
      if (line.intersect(blob, 0.0f)) region.occupied_rows.push_back(line);
    }
    region.gap_bands = {blob};
    region.line_pitch = typical_height;
    region.object_number = -1;
    // A blob 56 points high with a tallest character of 14 is scaled by 0.25.
    region.ocr_scale = tallest / blob.height();
    region.unclaimed_ink = true;
    regions.push_back(std::move(region));
  }
  return regions;
}

}  // namespace morvent::core
