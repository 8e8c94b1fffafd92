#include <algorithm>

#include "analysis/page_layout/margin_measures.h"
#include "docx/maker/docx_maker.h"
#include "docx/maker/emu_rect.h"
#include "docx/maker/text_frame_fit.h"

namespace morvent::conversion::docx {

namespace {

using nimbel::common::FatObject;
using nimbel::common::Rect;

// A fat object is laid out only when its box is proper and not far above or left of the page.
bool fat_rect_usable(const Rect& r) {
  constexpr float kMinimumEdge = -50.0f;
  return r.left != r.right && r.top != r.bottom && r.right > r.left && r.bottom > r.top &&
         std::min(r.left, r.right) >= kMinimumEdge && r.top >= kMinimumEdge;
}

// The frame of the fat object's text: its box is ink, so it reaches out to the members' glyph pens.
Rect single_column_frame_rect(const FatObject& fat) {
  Rect rect = fat.second_rect.valid() ? fat.second_rect : fat.rect;
  for (const nimbel::common::PageObject& member : fat.members) {
    if (member.get_image() == nullptr) widen_to_pen_extent(rect, core::docx_object_pen_extent(member));
  }
  return rect;
}

}  // namespace

void DocxMaker::make_fat(const FatObject& fat) {
  // Images carry no skip flag or output token yet, so every member is written.
  if (!fat_rect_usable(fat.rect) || fat.members.empty()) return;
  const bool has_non_image = std::any_of(fat.members.begin(), fat.members.end(),
                                         [](const auto& member) { return member.get_image() == nullptr; });
  const bool shared_frame = has_non_image && fat.group_value == 1;
  if (shared_frame) make_single_column_fat(fat);
  for (const nimbel::common::PageObject& member : fat.members) make_fat_member(fat, member);
  if (shared_frame) fit_text_frame_height(*single_column_fat_frame_);
}

void DocxMaker::make_fat_member(const FatObject& fat, const nimbel::common::PageObject& member) {
  if (const auto* image = member.get_image()) {
    current_paragraph_ = page_anchor_paragraph_;
    make_image(image, SourceOutputContainer::kFatImage, nullptr, 0);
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
  last_non_image_fat_member_ = &member;
}

// Opens the frame that holds the text of a single-column fat object.
void DocxMaker::make_single_column_fat(const FatObject& fat) {
  razizov::model::TextFrame& frame =
      append_text_frame(*page_anchor_paragraph_, emu_rect(single_column_frame_rect(fat)), false, "", "", false);
  if (const auto height = docx_fat_text_anchor_relative_height(fat)) frame.zOrder = *height;
  single_column_fat_frame_ = &frame;
}

}  // namespace morvent::conversion::docx
