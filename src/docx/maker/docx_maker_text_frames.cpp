#include "analysis/page_layout/margin_measures.h"
#include "docx/maker/docx_maker.h"
#include "docx/maker/docx_text_frame_geometry.h"
#include "docx/maker/docx_text_predicates.h"
#include "docx/maker/text_frame_fit.h"
#include "docx/model/emu_rect.h"

// Text frames of rotated, vertical and fat-object text, anchored to the page.
namespace morvent::conversion::docx {

using nimbel::common::FatObject;
using nimbel::common::TextObject;
using razizov::model::Paragraph;
using razizov::model::RectEmu;
using razizov::model::TextFrame;

namespace {

// The frame of a fat-object member that is not upright-vertical: its own layout frame when
// page layout set one.
RectEmu member_frame_rect(const TextObject& text) {
  if (!DocxTextFrameGeometry::is_upright(text.rotation)) {
    return DocxTextFrameGeometry::rotated_member_frame_rect(text);
  }
  if (text.frame_rect.valid()) return emu_rect(text.frame_rect);
  // Without a frame from page layout the text's box is its ink: the frame reaches out to where
  // the glyphs' pens end, so a word processor does not wrap or clip the last glyph.
  nimbel::common::Rect rect = text.rect;
  if (rect.valid()) widen_to_pen_extent(rect, core::docx_text_pen_extent(text));
  return emu_rect(rect);
}

}  // namespace

void DocxMaker::fill_frame_paragraph(Paragraph& paragraph, const TextObject& text, bool keep_line_breaks) {
  style_text_paragraph(paragraph, text);
  append_bookmark_anchor(paragraph, text);
  set_paragraph_text(paragraph, text, keep_line_breaks);
}

Paragraph& DocxMaker::text_frame_anchor() {
  if (page_anchor_paragraph_ == nullptr) page_anchor_paragraph_ = &doc_.appendParagraph();
  return *page_anchor_paragraph_;
}

TextFrame& DocxMaker::append_text_block_frame(RectEmu rect, const TextObject& text, bool keep_line_breaks,
                                              bool vertical) {
  DocxTextFrameGeometry::widen_by_alignment(rect, text, keep_line_breaks);
  TextFrame& frame = append_text_frame(text_frame_anchor(), rect, false, "", "", vertical);
  frame.wrapSquare = DocxTextFrameGeometry::frame_wraps(text, keep_line_breaks);
  if (!vertical) frame.zOrder = docx_text_anchor_relative_height(text);
  return frame;
}

// A quarter-turned text stands in an upright box on its source box, its lines running upwards
// or downwards; other turned text gets a turned box.
void DocxMaker::make_main_text_frame(const TextObject& text, bool keep_line_breaks) {
  const bool vertical = docx_text_uses_vertical_text_frame(text);
  const auto quarter_turn = vertical ? std::nullopt : DocxTextFrameGeometry::quarter_turn_flow(text.rotation);
  const RectEmu rect = vertical || quarter_turn ? DocxTextFrameGeometry::vertical_frame_rect(text)
                                                : DocxTextFrameGeometry::rotated_frame_rect(text);
  TextFrame& frame = append_text_block_frame(rect, text, keep_line_breaks, vertical);
  if (quarter_turn) {
    frame.flow = *quarter_turn;
  } else if (!vertical) {
    frame.rotation = DocxTextFrameGeometry::frame_rotation(text.rotation);
  }
  fill_frame_paragraph(frame.appendParagraph(), text, true);
  fit_text_frame_height(frame);
}

void DocxMaker::make_text(const FatObject& fat, const TextObject* text, bool keep_line_breaks) {
  if (text == nullptr || text->lines.empty()) return;
  constexpr int32_t kSingleColumn = 1;
  // The shared frame is opened by the fat object's writer; without it the member gets its own.
  if (fat.group_value == kSingleColumn && single_column_fat_frame_ != nullptr) {
    fill_frame_paragraph(single_column_fat_frame_->appendParagraph(), *text, keep_line_breaks);
    return;
  }
  const bool vertical = docx_text_uses_vertical_text_frame(*text);
  const auto quarter_turn = vertical ? std::nullopt : DocxTextFrameGeometry::quarter_turn_flow(text->rotation);
  const RectEmu rect =
      vertical || quarter_turn ? DocxTextFrameGeometry::vertical_frame_rect(*text) : member_frame_rect(*text);
  TextFrame& frame = append_text_block_frame(rect, *text, keep_line_breaks, vertical);
  if (quarter_turn) {
    frame.flow = *quarter_turn;
  } else if (text->rotation != 0.0f) {
    frame.rotation = DocxTextFrameGeometry::frame_rotation(text->rotation);
  }
  fill_frame_paragraph(frame.appendParagraph(), *text, keep_line_breaks);
  fit_text_frame_height(frame);
}

}  // namespace morvent::conversion::docx
