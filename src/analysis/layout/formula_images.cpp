#include <algorithm>
#include <memory>
#include <vector>

#include <opencv2/core.hpp>

#include "analysis/layout/floating_frames.h"
#include "analysis/layout/pdf_layout.h"
#include "utils/vel_cv_utils.h"

namespace morvent::core {
namespace {

using nimbel::common::ImageObject;
using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// A formula whose text object holds (or still needs) its picture.
TextObject* formula_text(const PageObject& object) {
  return object.type == ObjectType::kFormula ? object.get_text() : nullptr;
}

// The span standing for the picture: the formula's first span (style kept) emptied, one
// placeholder char over the whole rect, image index 0.
TextSpan image_span(const TextObject& formula, const Rect& rect, float line_height) {
  TextSpan span;
  if (!formula.lines.empty() && !formula.lines.front().spans.empty()) span = formula.lines.front().spans.front();
  span.rect = rect;
  span.line_rect = Rect{};
  span.text.clear();
  span.chars.clear();
  span.overlays.clear();
  span.is_split_piece = false;
  span.tab_count = 0;
  span.clear_leading_tab();
  span.max_font_value = line_height;
  span.style.line_height = line_height;
  span.style.baseline_shift = 0.0f;
  span.style.hyperlink = false;
  span.style.internal_link = false;
  nimbel::common::Char placeholder;
  placeholder.code_point = 0;
  placeholder.box = rect;
  placeholder.origin = {rect.left, rect.bottom};
  placeholder.keep = true;
  placeholder.source_order = -1;
  span.chars.push_back(placeholder);
  span.char_count = 1;
  span.image_index = 0;
  return span;
}

// A one-line paragraph holding the formula's picture inline, in place of the formula.
PageObject image_paragraph(const PageObject& formula, TextObject& text) {
  const float line_height = std::max(formula.rect.height(), 0.0f);
  PageObject paragraph(ObjectType::kParagraph, formula.rect, formula.confidence, formula.num);
  paragraph.tag = formula.tag;
  auto body = std::make_unique<TextObject>();
  body->rect = formula.rect;
  body->horizontal_alignment = text.horizontal_alignment;
  body->left_indent = text.left_indent;
  body->right_indent = text.right_indent;
  body->first_line_indent = text.first_line_indent;
  body->hanging_indent = text.hanging_indent;
  body->line_spacing_type = nimbel::common::TextLineSpacingType::kExact;
  body->line_spacing = line_height;
  nimbel::common::TextLine line;
  line.rect = formula.rect;
  line.spans.push_back(image_span(text, formula.rect, line_height));
  body->images.push_back(std::move(text.images.front()));
  text.images.erase(text.images.begin());
  body->lines.push_back(std::move(line));
  paragraph.payload = std::move(body);
  return paragraph;
}

}  // namespace

void PDFLayout::prepare_formula_images(nimbel::common::Page& page) {
  const cv::Mat raster = utils::VelCVUtils::image_object_to_mat_view(page.page_image);
  for (PageObject& object : page.objects) {
    TextObject* text = formula_text(object);
    if (text == nullptr || !text->images.empty()) continue;
    const float scale = page.image_scale;
    const Rect pixels{object.rect.left / scale, object.rect.top / scale, object.rect.right / scale,
                      object.rect.bottom / scale};
    const cv::Mat crop = utils::VelCVUtils::image_crop(raster, pixels);
    ImageObject image;
    if (!utils::VelCVUtils::mat_to_image_object(crop, image, object.rect)) continue;
    image.placement_mode = 2;
    text->images.push_back(std::move(image));
  }
}

void PDFLayout::process_formula_for_image(nimbel::common::Page& page) {
  std::vector<Rect> areas;
  std::vector<const PageObject*> replaced;
  const auto lists = flow_object_containers(page);
  for (std::vector<PageObject>* list : lists) {
    for (PageObject& object : *list) {
      TextObject* text = formula_text(object);
      if (text == nullptr || text->images.empty()) continue;
      PageObject paragraph = image_paragraph(object, *text);
      object = std::move(paragraph);
      areas.push_back(object.rect);
      replaced.push_back(&object);
    }
  }
  if (areas.empty()) return;
  for (std::vector<PageObject>* list : lists) {
    for (PageObject& object : *list) {
      TextObject* text = object.get_text();
      if (text == nullptr || std::find(replaced.begin(), replaced.end(), &object) != replaced.end()) continue;
      for (const Rect& area : areas) {
        if (object.rect.intersect(area, 0.0f)) text->remove_chars_in_rect(area);
      }
    }
  }
}

}  // namespace morvent::core
