#pragma once

#include <cstdint>
#include <optional>

#include "docx/model/rect_emu.h"
#include "docx/model/text_frame.h"
#include "model/text_object.h"

// Where the text frame of a rotated, vertical or fat-object text object lies, in EMU.
namespace morvent::conversion::docx {

class DocxTextFrameGeometry {
 public:
  DocxTextFrameGeometry() = delete;

  // Upright within a thousandth of a radian.
  static bool is_upright(float rotation);
  // The clockwise angle in degrees of a rotation in radians, clamped to 0..359 (0 for a
  // rotation that is not positive).
  static double clockwise_degrees(float rotation);
  // The frame rotation in 60000ths of a degree.
  static std::int32_t frame_rotation(float rotation);
  // A text turned a quarter (within a tenth of a degree) is written in an upright box whose
  // lines run upwards or downwards, which word processors draw without turning the box; none
  // for other rotations.
  static std::optional<razizov::model::TextFrameFlow> quarter_turn_flow(float rotation);

  // The box of a vertical frame: the object box grown by margins that follow the font size.
  static razizov::model::RectEmu vertical_frame_rect(const nimbel::common::TextObject& text);
  // The box of a rotated frame: one font size high around the box's centre, as long as the
  // text before rotation; a short rotated label is enlarged.
  static razizov::model::RectEmu rotated_frame_rect(const nimbel::common::TextObject& text);
  // The same for a rotated member of a fat object, from its unrotated box.
  static razizov::model::RectEmu rotated_member_frame_rect(const nimbel::common::TextObject& text);

  // Enlarges the frame of a short CJK label turned a quarter to the left.
  static void expand_rotated_label_text_box_rect(razizov::model::RectEmu& rect,
                                                 const nimbel::common::TextObject& text,
                                                 float font_size);
  // Widens a frame so that Word does not wrap its lines: outward from the aligned side.
  static void widen_by_alignment(razizov::model::RectEmu& rect,
                                 const nimbel::common::TextObject& text, bool keep_line_breaks);
  // Whether the text wraps inside its frame (square wrapping) or stays on its lines.
  static bool frame_wraps(const nimbel::common::TextObject& text, bool keep_line_breaks);
};

}  // namespace morvent::conversion::docx
