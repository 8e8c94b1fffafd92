/*
 * Answers, without changing its input, which texts, fat objects, spans and overlays are written as
 * frames or inline pictures, where a shared frame lies and how high a frame is stacked. The
 * vertical test feeds the main frame test, and the height of a fat object is built from the
 * heights of its texts. A height that cannot be told comes back as an empty optional, not as zero.
 */
#include "docx/maker/docx_text_predicates.h"

#include <algorithm>

#include "analysis/page_layout/docx/docx_flow_spacer.h"
#include "analysis/page_layout/margin_measures.h"
#include "docx/evidence/word_overlay_z_order.h"
#include "docx/maker/docx_text_frame_geometry.h"
#include "docx/maker/text_frame_fit.h"
#include "model/text_geometry.h"

namespace morvent::conversion::docx {

using nimbel::common::TextObject;

bool docx_text_uses_vertical_text_frame(const TextObject& text) {
  return text.rect.valid() && DocxTextFrameGeometry::is_upright(text.rotation) &&
         nimbel::common::text_geometry::holds_mostly_vertical_lines(text.lines);
}

bool docx_text_uses_main_text_frame(const TextObject& text) {
  // The rotation is compared with exactly zero, so even a turn small enough for is_upright to
  // accept puts the text in a frame.
  return text.rotation != 0.0f || docx_text_uses_vertical_text_frame(text);
}

std::optional<std::int32_t> docx_text_anchor_relative_height(const TextObject& text) {
  if (!text.source_order_valid || text.min_source_order == -1 ||
      text.min_source_order != text.max_source_order) {
    return std::nullopt;
  }
  return checked_word_overlay_z_order(static_cast<std::uint32_t>(text.min_source_order), 0);
}

std::optional<std::int32_t> docx_fat_text_anchor_relative_height(const nimbel::common::FatObject& fat) {
  std::optional<std::int32_t> highest;
  // One member that is not text, or a text without a height of its own, leaves the whole object
  // without one; flow spacers are passed over. Heights of 5, 9 and 7 give 9, and an object with
  // nothing but spacers gives none.
  for (const auto& member : fat.members) {
    const TextObject* text = member.get_text();
    if (text == nullptr) return std::nullopt;
    if (core::is_docx_flow_spacer(*text)) continue;
    const auto z = docx_text_anchor_relative_height(*text);
    if (!z) return std::nullopt;
    highest = std::max(highest.value_or(*z), *z);
  }
  return highest;
}

bool docx_fat_rect_usable(const nimbel::common::Rect& r) {
  constexpr float kMinimumEdge = -50.0f;
  return r.left != r.right && r.top != r.bottom && r.right > r.left && r.bottom > r.top &&
         std::min(r.left, r.right) >= kMinimumEdge && r.top >= kMinimumEdge;
}

bool docx_fat_uses_shared_text_frame(const nimbel::common::FatObject& fat) {
  constexpr std::int32_t kSingleColumn = 1;
  const bool has_non_image = std::any_of(fat.members.begin(), fat.members.end(),
                                         [](const auto& member) { return member.get_image() == nullptr; });
  return has_non_image && fat.group_value == kSingleColumn;
}

nimbel::common::Rect docx_single_column_fat_frame_rect(const nimbel::common::FatObject& fat) {
  nimbel::common::Rect rect = fat.second_rect.valid() ? fat.second_rect : fat.rect;
  // Images do not stretch the frame; the pen extents of the other members do.
  for (const nimbel::common::PageObject& member : fat.members) {
    if (member.get_image() == nullptr) widen_to_pen_extent(rect, core::docx_object_pen_extent(member));
  }
  return rect;
}

bool docx_span_inline_image_index_valid(const nimbel::common::TextSpan& span, const TextObject& text) {
  return span.image_index >= 0 && static_cast<std::size_t>(span.image_index) < text.images.size();
}

bool docx_text_span_emits_inline_image(const nimbel::common::TextSpan& span, const TextObject& text) {
  if (span.style.hyperlink || span.style.internal_link) return false;
  return docx_span_inline_image_index_valid(span, text) && span.text.empty();
}

bool docx_inline_overlay_emits_text_frame(const nimbel::common::TextInlineOverlay& overlay) {
  // A box overlay is written even when it has no text; the remaining kinds need some.
  if (overlay.kind == kFractionOverlay || !overlay.rect.valid()) return false;
  return overlay.kind == kBoxOverlay || !overlay.text.empty();
}

}  // namespace morvent::conversion::docx
