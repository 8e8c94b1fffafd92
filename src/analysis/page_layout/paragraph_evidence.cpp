#include <algorithm>

#include "analysis/geometry/hanging_indent.h"
#include "analysis/page_layout/page_layout.h"

namespace morvent::core {

using nimbel::common::AlignmentType;
using nimbel::common::ConvertType;
using nimbel::common::Rect;
using nimbel::common::TextObject;

namespace {

void indents_from_first_lines(TextObject& text) {
  if (text.lines.size() < 2) return;
  const float first = text.lines[0].rect.left;
  const float second = text.lines[1].rect.left;
  if (first > second) text.first_line_indent = first - second;
  if (utils::HangingIndent::have_hanging_space(text.lines).first) text.hanging_indent = second - first;
}

}  // namespace

void PageLayout::apply_paragraph_layout_evidence(const Rect& container, ConvertType type, AlignmentType horizontal,
                                                 AlignmentType vertical, float left_gap, float right_gap,
                                                 float first_indent, float second_indent, float leftmost_origin,
                                                 float rightmost_edge, bool fills_container, bool ocr_provenance,
                                                 TextObject* text) {
  if (text == nullptr) return;
  text->horizontal_alignment = horizontal;
  text->vertical_alignment = vertical;
  text->fills_container = text->fills_container || fills_container;
  text->left_indent = left_gap;
  text->right_indent = right_gap;
  text->first_line_indent = first_indent;
  text->hanging_indent = second_indent;
  const bool docx = type == ConvertType::kDocx;
  if (docx && container.valid() && text->rect.valid()) {
    text->left_indent = std::max(leftmost_origin - container.left, 0.0f);
    text->right_indent = container.right - std::max(rightmost_edge, text->rect.right);
  }
  if (horizontal == AlignmentType::kUndetermined) {
    indents_from_first_lines(*text);
    text->horizontal_alignment = AlignmentType::kLeft;
  } else if (horizontal == AlignmentType::kCenter || horizontal == AlignmentType::kRight) {
    text->first_line_indent = 0.0f;
    text->hanging_indent = 0.0f;
    if (docx && horizontal == AlignmentType::kCenter && ocr_provenance && text->lines.size() == 1) {
      text->left_indent = 0.0f;
      text->right_indent = 0.0f;
    }
  }
}

}  // namespace morvent::core
