#include <cmath>
#include <filesystem>
#include <string>

#include "docx/maker/docx_image_layer.h"
#include "docx/maker/docx_maker.h"
#include "docx/maker/emu_rect.h"
#include "utils/vel_cv_utils.h"

// Raster images: floating on the page, inline in a line of text, or in a paragraph of their own.
namespace morvent::conversion::docx {

namespace {

using nimbel::common::ImageObject;
using nimbel::common::ImageWrapType;
using razizov::model::Paragraph;

// Numbers the image files written on this thread; never reset, so names never repeat.
thread_local std::uint32_t image_index_of_current_page = 0;

const char* image_extension(const ImageObject& image) { return image.channels >= 4 ? "png" : "jpg"; }

// Half-points of a run raised by `offset` points; none for a negligible or non-finite offset.
std::optional<std::int32_t> inline_run_position(float offset) {
  constexpr float kNegligibleOffset = 0.01f;
  if (!std::isfinite(offset) || std::fabs(offset) <= kNegligibleOffset) return std::nullopt;
  return static_cast<std::int32_t>(std::lround(2.0 * offset));
}

}  // namespace

std::string DocxMaker::next_temp_image_file(const ImageObject& image) const {
  const std::uint32_t index = image_index_of_current_page++;
  if (temp_path_.empty()) return {};
  const std::string name = "image_" + std::to_string(current_page_index_) + "_" +
                           std::to_string(index) + "." + image_extension(image);
  return (std::filesystem::path(temp_path_) / name).string();
}

Paragraph* DocxMaker::image_paragraph(const ImageObject& image, Paragraph* given) {
  switch (image.wrap_type) {
    case ImageWrapType::kInline:
      if (given != nullptr) return given;
      return current_paragraph_ != nullptr ? current_paragraph_ : page_anchor_paragraph_;
    case ImageWrapType::kTopAndBottom: {
      if (!image.new_paragraph && last_top_bottom_image_paragraph_ != nullptr) {
        return last_top_bottom_image_paragraph_;
      }
      Paragraph& paragraph = append_spacer_paragraph();
      paragraph.setBeforeSpacingTwip(to_twips(image.space_before));
      current_paragraph_ = &paragraph;
      last_top_bottom_image_paragraph_ = &paragraph;
      return &paragraph;
    }
    default:
      return page_anchor_paragraph_;
  }
}

void DocxMaker::make_image(const ImageObject* image, SourceOutputContainer container,
                           Paragraph* paragraph, float vertical_offset) {
  if (image == nullptr || image->skip || is_suppressed_output(image->source_output_token)) return;
  const ImageWrapType wrap = image->wrap_type;
  Paragraph* target = image_paragraph(*image, paragraph);
  const std::string wrap_text = wrap == ImageWrapType::kInline        ? "embedded"
                                : wrap == ImageWrapType::kTopAndBottom ? ""
                                                                       : "null";
  const std::string file = next_temp_image_file(*image);
  if (target == nullptr || file.empty() || !utils::VelCVUtils::save_image_by_object(*image, file)) return;
  const bool in_front = wrap == ImageWrapType::kInFrontOfText || wrap == ImageWrapType::kTopAndBottom;
  razizov::model::Image* node = target->appendImage(file, emu_rect(image->rect), image->tag, wrap_text, in_front);
  if (node == nullptr) return;
  if (wrap == ImageWrapType::kInline) {
    if (const auto position = inline_run_position(vertical_offset)) node->baselineShift = *position;
  }
  record_output(*node, image->source_output_token, container);
  if (wrap == ImageWrapType::kTopAndBottom) {
    node->verticalFromParagraph = true;
    node->paragraphOffsetY = 0;
  }
  node->pathVisualFallback = image->path_visual_fallback;
  node->hasRelativeHeight = true;
  node->relativeHeight = docx_image_relative_height(*image);
}

// A one-picture drawing group needs a picture child, which the document model does not have:
// such images are written as plain images by the caller, unless their output is suppressed.
bool DocxMaker::make_path_visual_drawing_group(const ImageObject* image) {
  return image != nullptr && page_anchor_paragraph_ != nullptr && image->path_visual_fallback &&
         is_suppressed_output(image->source_output_token);
}

bool DocxMaker::make_annotation_drawing_group(const ImageObject* image) {
  return image != nullptr && page_anchor_paragraph_ != nullptr && image->is_annotation &&
         is_suppressed_output(image->source_output_token);
}

bool DocxMaker::is_suppressed_output(std::uint64_t token) const {
  return token != 0 && suppression_callback_ && suppression_callback_(token);
}

}  // namespace morvent::conversion::docx
