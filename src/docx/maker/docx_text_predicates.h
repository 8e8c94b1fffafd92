#pragma once

#include <cstdint>
#include <optional>

#include "model/page_object.h"
#include "model/text_object.h"

// How a text object or an inline overlay will be written to Word, decided ahead of writing so
// that the body emission contract predicts exactly what the document maker emits.
namespace morvent::conversion::docx {

using nimbel::common::kBoxOverlay;
using nimbel::common::kFractionOverlay;

// The object is written as a text frame anchored to the page instead of a body paragraph.
bool docx_text_uses_main_text_frame(const nimbel::common::TextObject& text);
// That frame is an East Asian vertical frame: most non-empty lines are vertical, no rotation.
bool docx_text_uses_vertical_text_frame(const nimbel::common::TextObject& text);
// The relativeHeight of the object's frame when the text comes from one source object.
std::optional<std::int32_t> docx_text_anchor_relative_height(const nimbel::common::TextObject& text);
// The relativeHeight of the shared frame of a text-only fat object.
std::optional<std::int32_t> docx_fat_text_anchor_relative_height(const nimbel::common::FatObject& fat);
// The span's inline-image index names one of the text object's inline images.
bool docx_span_inline_image_index_valid(const nimbel::common::TextSpan& span,
                                        const nimbel::common::TextObject& text);
// The span is written as an inline picture of the text object.
bool docx_text_span_emits_inline_image(const nimbel::common::TextSpan& span,
                                       const nimbel::common::TextObject& text);
// A fat object is laid out only when its box is proper and not far above or left of the page
// (-50 pt, not the -1 of the common rectangle test).
bool docx_fat_rect_usable(const nimbel::common::Rect& rect);
// The fat object's text shares one text frame: a single-column fat object with a member that is
// not an image.
bool docx_fat_uses_shared_text_frame(const nimbel::common::FatObject& fat);
// The shared frame of a fat object's text: its box (the second one when valid) reaching out to
// the members' glyph pens.
nimbel::common::Rect docx_single_column_fat_frame_rect(const nimbel::common::FatObject& fat);
// The overlay is written as a text frame of its own.
bool docx_inline_overlay_emits_text_frame(const nimbel::common::TextInlineOverlay& overlay);

}  // namespace morvent::conversion::docx
