// Figures and background of a page read by OCR: figures found by layout become pictures cropped
// out of the page raster and the OCR text printed inside them goes, so that it is not written
// twice; an image-backed page instead gets its raster, with the text erased, as a background.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ai/background_extraction.h"
#include "pipeline/converter.h"
#include "model/rect_centre.h"
#include "model/span_text.h"
#include "model/text_code_points.h"
#include "model/utf8.h"
#include "model/vel_logger.h"
#include "utils/vel_cv_utils.h"

namespace morvent::common {
namespace {

using nimbel::common::Char;
using nimbel::common::ConvertType;
using nimbel::common::ImageObject;
using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::Rect;
using nimbel::common::TextSpan;
using utils::BlankSet;
using utils::is_blank_code_point;

// Source mask bit of a picture cropped out of the page raster.
constexpr std::int32_t kOcrVisualCrop = 1 << 3;

// A character that leaves ink to erase: no space, line end, no-break or zero-width space.
bool inks(std::uint32_t cp) {
  return cp != 0 && cp != 0x200B && !is_blank_code_point(cp, BlankSet::kWordSpaces) &&
         !is_blank_code_point(cp, BlankSet::kLayoutBlanks);
}

// A character a span keeps its place for when it is trimmed.
bool shows(std::uint32_t cp) {
  return cp != 0 && cp != 0x3000 && !is_blank_code_point(cp, BlankSet::kLayoutBlanks);
}

bool text_inks(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    if (inks(utils::utf8::decode_next(text, &pos))) return true;
  }
  return false;
}

Rect to_pixels(const Rect& rect, float scale) {
  return {rect.left / scale, rect.top / scale, rect.right / scale, rect.bottom / scale};
}

// The raster boxes to erase for one span: its inked characters' valid boxes, else its own box.
std::vector<Rect> erasure_seeds(const TextSpan& span, float scale) {
  std::vector<Rect> seeds;
  bool inked = span.chars.empty() && text_inks(span.text);
  for (const Char& c : span.chars) {
    if (!inks(c.code_point)) continue;
    inked = true;
    if (c.box.valid()) seeds.push_back(to_pixels(c.box, scale));
  }
  if (seeds.empty() && inked && span.rect.valid()) seeds.push_back(to_pixels(span.rect, scale));
  return seeds;
}

std::vector<std::vector<Rect>> ocr_erasure_seed_groups(const Page& page) {
  std::vector<std::vector<Rect>> groups;
  for (const auto* list : {&page.spans, &page.rotated_spans}) {
    for (const TextSpan& span : *list) {
      std::vector<Rect> seeds = erasure_seeds(span, page.image_scale);
      if (!seeds.empty()) groups.push_back(std::move(seeds));
    }
  }
  return groups;
}

// "[id,id,...]": the source lines, ascending, of the spans whose centre lies in `rect`.
std::string owned_ocr_source_line_ids(const Rect& rect, const std::vector<TextSpan>& spans,
                                      const std::vector<TextSpan>& rotated) {
  std::set<std::uint64_t> ids;
  for (const auto* list : {&spans, &rotated}) {
    for (const TextSpan& span : *list) {
      if (span.source_line_id != 0 && span.rect.valid() && centre_lies_in(span.rect, rect)) {
        ids.insert(span.source_line_id);
      }
    }
  }
  std::string text = "[";
  for (const std::uint64_t id : ids) {
    if (text.size() > 1) text += ',';
    text += std::to_string(id);
  }
  return text + "]";
}

// A figure that only encloses at least two other layout objects is left alone; any other is
// cropped into a picture.
bool is_redundant_parent(const Object& figure, const std::vector<Object>& objects) {
  if (!figure.rect.valid()) return false;
  int enclosed = 0;
  for (const Object& other : objects) {
    if (&other == &figure || !other.rect.valid()) continue;
    if (!figure.rect.contain_rect(other.rect)) return false;
    ++enclosed;
  }
  return enclosed >= 2;
}

// The span without its shown characters inside `picture`; false when none is left outside.
bool trim_span(TextSpan& span, const Rect& picture) {
  std::vector<Char> kept;
  bool inside = false;
  bool outside = false;
  for (Char& c : span.chars) {
    const bool in = shows(c.code_point) && c.box.valid() && centre_lies_in(c.box, picture);
    if (shows(c.code_point)) (in ? inside : outside) = true;
    if (!in) kept.push_back(std::move(c));
  }
  if (!inside) return true;
  if (!outside) return false;
  Rect box;
  for (const Char& c : kept) box.union_rect(c.box, false);
  span.chars = std::move(kept);
  span.rect = box;
  if (span.line_rect.valid()) span.line_rect = box;
  span.char_count = static_cast<std::int32_t>(span.chars.size());
  utils::set_span_text(span);
  return true;
}

// Drops the OCR text printed inside a picture cut out of the page, trimming spans it cuts.
void remove_ocr_spans_baked_into_image(std::vector<TextSpan>& spans, const Rect& picture) {
  std::vector<TextSpan> kept;
  kept.reserve(spans.size());
  for (TextSpan& span : spans) {
    const bool recognised = span.is_ocr || span.source_font != nullptr;
    const bool touches =
        recognised && span.rect.valid() && span.rect.intersect(picture, 0.0f);
    if (touches && (picture.contain_rect(span.rect) || !trim_span(span, picture))) continue;
    kept.push_back(std::move(span));
  }
  spans = std::move(kept);
}

// The figure cropped out of the page raster into the page's pictures, its OCR text dropped
// unless the format keeps the text over the picture.
void crop_figure(Page& page, Object& figure, ConvertType type) {
  figure.rect.left = std::max(figure.rect.left, 0.0f);
  figure.rect.top = std::max(figure.rect.top, 0.0f);
  const cv::Mat crop = utils::VelCVUtils::image_crop(
      utils::VelCVUtils::image_object_to_mat_view(page.page_image),
      to_pixels(figure.rect, page.image_scale));
  if (crop.empty()) return;
  ImageObject picture;
  if (!utils::VelCVUtils::mat_to_image_object(crop, picture, figure.rect)) return;
  picture.source_mask |= kOcrVisualCrop;
  page.images.push_back(std::move(picture));
  if (type == ConvertType::kSearchablePdf) return;
  remove_ocr_spans_baked_into_image(page.spans, figure.rect);
  remove_ocr_spans_baked_into_image(page.rotated_spans, figure.rect);
}

// The page raster with the recognised text erased, as the page's background picture.
void append_background(Page& page) {
  const cv::Mat raster = utils::VelCVUtils::image_object_to_mat_view(page.page_image);
  if (raster.empty()) return;
  const cv::Mat background =
      utils::BackgroundExtraction::extract_background(raster, ocr_erasure_seed_groups(page));
  ImageObject picture;
  if (!utils::VelCVUtils::mat_to_image_object(background, picture,
                                              {0, 0, page.page_width, page.page_height})) {
    return;
  }
  picture.is_background = true;
  page.images.push_back(std::move(picture));
  utils::VelCVUtils::mat_to_image_object(background, page.second_image, {});
}

}  // namespace

void Converter::process_ocr_image(Page& page, std::vector<Object>& objects) {
  if (!options.extract_images) return;
  if (options.page_image_mode) {
    if (!options.image_layer) append_background(page);
    return;
  }
  if (!(page.image_scale > 0.0f)) return;
  for (Object& object : objects) {
    if (object.type != ObjectType::kFigure) continue;
    const bool redundant = is_redundant_parent(object, objects);
    log_format(kLogDebug, "OCR_LAYOUT_OWNER object={} role={} confidence={} source_lines={}",
               object.num, redundant ? "redundant_parent" : "visual_crop", object.confidence,
               owned_ocr_source_line_ids(object.rect, page.spans, page.rotated_spans));
    if (!redundant) crop_figure(page, object, convert_type);
  }
}

}  // namespace morvent::common
