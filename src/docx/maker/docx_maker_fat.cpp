/*
 * Writes a fat object by handing its members, in their stored order, to the maker for their kind.
 * If the object uses a shared text frame, that frame is opened before the members and its height
 * is fitted after them, once its content is in place; single_column_fat_frame_ carries it between
 * these steps.
 */
#include <algorithm>

#include "docx/maker/docx_maker.h"
#include "docx/maker/text_frame_fit.h"
#include "docx/model/emu_rect.h"

namespace morvent::conversion::docx {

namespace {

using nimbel::common::FatObject;
using nimbel::common::Rect;

}  // namespace

void DocxMaker::make_fat(const FatObject& fat) {
  // Images carry no skip flag or output token yet, so every member is written.
  if (!docx_fat_rect_usable(fat.rect) || fat.members.empty()) return;
  const bool shared_frame = docx_fat_uses_shared_text_frame(fat);
  if (shared_frame) make_single_column_fat(fat);
  for (const nimbel::common::PageObject& member : fat.members) make_fat_member(fat, member);
  if (shared_frame) fit_text_frame_height(*single_column_fat_frame_);
}

void DocxMaker::make_fat_member(const FatObject& fat, const nimbel::common::PageObject& member) {
  if (const auto* image = member.get_image()) {
    // The text members may have left another paragraph current, so images are put back on the page
    // anchor.
    current_paragraph_ = page_anchor_paragraph_;
    make_image(image, SourceOutputContainer::kFatObject, nullptr, 0);
    // Returning here keeps last_non_image_fat_member_ at the member before the image.
    return;
  }
  if (const auto* text = member.get_text()) {
    make_text(fat, text, true);
  } else if (auto* table = member.get_table()) {
    make_table(fat, table);
  } else if (auto* list = member.get_list()) {
    make_list(fat, list);
  } else if (auto* catalogue = member.get_catalogue()) {
    make_catalogue(fat, catalogue);
  }
  // Points into fat.members, so it is valid only while that list stays unchanged.
  last_non_image_fat_member_ = &member;
}

// Opens the frame that holds the text of a single-column fat object.
void DocxMaker::make_single_column_fat(const FatObject& fat) {
  razizov::model::TextFrame& frame =
      append_text_frame(*page_anchor_paragraph_, emu_rect(docx_single_column_fat_frame_rect(fat)), false, "", "", false);
  if (const auto height = docx_fat_text_anchor_relative_height(fat)) frame.zOrder = *height;
  single_column_fat_frame_ = &frame;
}

}  // namespace morvent::conversion::docx
