/*
 * Puts images into the document model, either as an image node in a paragraph or as a drawing
 * group with a single picture. make_image lets the wrap type choose the paragraph, encodes the
 * pixels, appends the node and then fills in the node's position and order. The drawing group
 * functions test a flag on the image and share make_picture_drawing_group, which hangs the group
 * on the page's anchor paragraph. Both ways ask is_suppressed_output first, and encode before
 * appending, so a failed encoding leaves no picture node.
 */
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "docx/evidence/docx_image_layer.h"
#include "docx/maker/docx_maker.h"
#include "docx/model/emu_rect.h"
#include "utils/vel_cv_utils.h"

// Raster images: floating on the page, inline in a line of text, in a paragraph of their own, or
// as the one picture of a floating drawing group.
namespace morvent::conversion::docx {

// The names and container of a one-picture drawing group.
struct PictureGroupKind {
  // The names are held as plain pointers, so they must outlive the group's construction; the
  // callers here use string literals.
  const char* picture_name;
  const char* group_name;
  SourceOutputContainer container;
};

namespace {

using nimbel::common::ImageObject;
using nimbel::common::ImageWrapType;
using razizov::model::DrawingGroupPicture;
using razizov::model::DrawingGroupProperties;
using razizov::model::Paragraph;

// Four channels include alpha, which JPEG cannot store, so such images become PNG.
const char* image_extension(const ImageObject& image) { return image.channels >= 4 ? "png" : "jpg"; }

// Half-points of a run raised by `offset` points; none for a negligible or non-finite offset.
std::optional<std::int32_t> inline_run_position(float offset) {
  constexpr float kNegligibleOffset = 0.01f;
  // Rounding a NaN or an infinity to an integer has no defined result, so these are turned away
  // first. An offset of 3.25 points gives 6.5 and rounds to 7 half-points, -3.25 gives -7, and
  // 0.005 gives no shift.
  if (!std::isfinite(offset) || std::fabs(offset) <= kNegligibleOffset) return std::nullopt;
  return static_cast<std::int32_t>(std::lround(2.0 * offset));
}

// A floating group holding the image as its one picture; none when the image cannot be encoded.
std::optional<DrawingGroupProperties> picture_group(const ImageObject& image, const PictureGroupKind& kind) {
  DrawingGroupPicture picture;
  picture.frame = emu_rect(image.rect);
  picture.extension = image_extension(image);
  picture.name = kind.picture_name;
  // The bytes must be in the picture before it is moved into the group's children below.
  if (!utils::VelCVUtils::encode_image_by_object(image, picture.extension, picture.bytes)) return std::nullopt;
  DrawingGroupProperties group;
  group.frame = picture.frame;
  group.inlineMode = 0;
  group.relativeHeight = docx_image_relative_height(image);
  group.wrap = "none";
  // Only the two named wrap types put the group in front of the text; any other, inline included,
  // puts it behind.
  group.behindDoc = image.wrap_type != ImageWrapType::kInFrontOfText && image.wrap_type != ImageWrapType::kTopAndBottom;
  group.layoutInCell = false;
  group.allowOverlap = true;
  group.name = kind.group_name;
  group.children.emplace_back(std::move(picture));
  return group;
}

}  // namespace

std::optional<razizov::model::Image::FileData> DocxMaker::encoded_picture(const ImageObject& image) {
  if (!utils::VelCVUtils::can_save_image_by_object(image)) return std::nullopt;
  // The extension is settled first and then passed to the encoder, so that the stored name and the
  // byte format agree.
  razizov::model::Image::FileData file{{}, image_extension(image)};
  if (!utils::VelCVUtils::encode_image_by_object(image, file.extension, file.bytes)) return std::nullopt;
  return file;
}

// Picks the paragraph that will hold the image. The result can be null when the member it falls
// back on is unset, so the caller has to test it.
Paragraph* DocxMaker::image_paragraph(const ImageObject& image, Paragraph* given) {
  switch (image.wrap_type) {
    case ImageWrapType::kInline:
      if (given != nullptr) return given;
      return current_paragraph_ != nullptr ? current_paragraph_ : page_anchor_paragraph_;
    case ImageWrapType::kTopAndBottom: {
      // Top-and-bottom images that follow one another share a paragraph until one asks for a new
      // one; the spacing before comes from the image that opened it.
      if (!image.new_paragraph && last_top_bottom_image_paragraph_ != nullptr) {
        return last_top_bottom_image_paragraph_;
      }
      Paragraph& paragraph = append_spacer_paragraph();
      paragraph.setBeforeSpacingTwip(to_twips(image.space_before));
      // The new paragraph also becomes the current one, so a later inline image without a given
      // paragraph lands in it.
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
  // For a top-and-bottom image this may append a paragraph, which is why skipped and suppressed
  // images have to leave before this point.
  Paragraph* target = image_paragraph(*image, paragraph);
  const std::string wrap_text = wrap == ImageWrapType::kInline        ? "embedded"
                                : wrap == ImageWrapType::kTopAndBottom ? ""
                                                                       : "null";
  if (target == nullptr) return;
  std::optional<razizov::model::Image::FileData> file = encoded_picture(*image);
  if (!file) return;
  const bool in_front = wrap == ImageWrapType::kInFrontOfText || wrap == ImageWrapType::kTopAndBottom;
  razizov::model::Image& node =
      target->appendImage(std::move(*file), emu_rect(image->rect), image->tag, wrap_text, in_front);
  if (wrap == ImageWrapType::kInline) {
    // The vertical offset counts for inline images only; with other wrap types it is ignored.
    if (const auto position = inline_run_position(vertical_offset)) node.baselineShift = *position;
  }
  record_output(node, image->source_output_token, container);
  if (wrap == ImageWrapType::kTopAndBottom) {
    // The image is placed from its own paragraph with no offset, so it moves with the text rather
    // than staying at a height on the page.
    node.verticalFromParagraph = true;
    node.paragraphOffsetY = 0;
  }
  node.pathVisualFallback = image->path_visual_fallback;
  node.hasRelativeHeight = true;
  node.relativeHeight = docx_image_relative_height(*image);
}

bool DocxMaker::make_path_visual_drawing_group(const ImageObject* image) {
  static const PictureGroupKind kPathVisual{"PDF path visual", "PDF path visual group",
                                            SourceOutputContainer::kPathVisualImage};
  if (image == nullptr || !image->path_visual_fallback) return false;
  return make_picture_drawing_group(*image, kPathVisual);
}

bool DocxMaker::make_annotation_drawing_group(const ImageObject* image) {
  static const PictureGroupKind kAnnotation{"PDF annotation", "PDF annotation overlay",
                                            SourceOutputContainer::kPageDrawing};
  if (image == nullptr || !image->is_annotation) return false;
  return make_picture_drawing_group(*image, kAnnotation);
}

bool DocxMaker::make_picture_drawing_group(const ImageObject& image, const PictureGroupKind& kind) {
  if (page_anchor_paragraph_ == nullptr) return false;
  // A suppressed image counts as handled: the result is true though nothing is written, which
  // keeps it apart from a failure.
  if (is_suppressed_output(image.source_output_token)) return true;
  std::optional<DrawingGroupProperties> group = picture_group(image, kind);
  // Tested before the group is appended, so a group that cannot be written never reaches the
  // anchor paragraph.
  if (!group || !razizov::model::drawing_group_is_serializable(*group)) return false;
  record_output(page_anchor_paragraph_->appendDrawingGroup(std::move(*group)), image.source_output_token,
                kind.container);
  return true;
}

bool DocxMaker::is_suppressed_output(std::uint64_t token) const {
  // Token 0 is never suppressed and the callback is not asked about it. The callback is tested
  // before the call because calling an empty std::function throws.
  return token != 0 && suppression_callback_ && suppression_callback_(token);
}

}  // namespace morvent::conversion::docx
