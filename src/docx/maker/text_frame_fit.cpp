#include "docx/maker/text_frame_fit.h"

#include <algorithm>

#include "docx/model/simple_inlines.h"

namespace morvent::conversion::docx {

using razizov::model::BlockKind;
using razizov::model::Paragraph;

namespace {

constexpr std::int64_t kEmuPerTwip = 635;

std::optional<std::int64_t> paragraph_height_twips(const Paragraph& paragraph) {
  const auto& style = paragraph.style;
  if (!style.line || *style.line <= 0 || !style.lineRule ||
      (*style.lineRule != "exact" && *style.lineRule != "atLeast")) {
    return std::nullopt;
  }
  const auto line_breaks = std::count_if(paragraph.inlines.begin(), paragraph.inlines.end(), [](const auto& node) {
    return node->kind() == razizov::model::InlineKind::kBreak &&
           static_cast<const razizov::model::Break&>(*node).breakKind == razizov::model::Break::kLine;
  });
  const std::int64_t lines = 1 + static_cast<std::int64_t>(line_breaks);
  return std::max<std::int64_t>(0, style.spacingBefore.value_or(0)) +
         std::max<std::int64_t>(0, style.spacingAfter.value_or(0)) + lines * *style.line;
}

}  // namespace

std::optional<std::int64_t> fixed_pitch_content_height_twips(const razizov::model::TextBoxContent& content) {
  std::int64_t total = 0;
  for (const auto& block : content.blocks) {
    if (block->kind() != BlockKind::kParagraph) return std::nullopt;
    const auto height = paragraph_height_twips(static_cast<const Paragraph&>(*block));
    if (!height) return std::nullopt;
    total += *height;
  }
  return total;
}

void widen_to_pen_extent(nimbel::common::Rect& rect, const std::optional<std::pair<float, float>>& pen) {
  if (!pen) return;
  rect.left = std::min(rect.left, pen->first);
  rect.right = std::max(rect.right, pen->second);
}

void fit_text_frame_height(razizov::model::TextFrame& frame) {
  const auto height = fixed_pitch_content_height_twips(frame);
  if (!height || *height <= 0) return;
  frame.frame.bottom = std::max(frame.frame.bottom, frame.frame.top + *height * kEmuPerTwip);
}

}  // namespace morvent::conversion::docx
