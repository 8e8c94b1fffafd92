#include <algorithm>

#include "analysis/page_layout/docx_paragraph_policies.h"
#include "analysis/page_layout/page_layout.h"
#include "analysis/page_layout/page_layout_passes.h"
#include "model/page.h"

namespace morvent::core {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::PageObject;
using nimbel::common::TextObject;

// Overlay kind of a text box drawn over the line.
constexpr int32_t kTextBoxOverlay = 1;
// A text box is at least this many font sizes tall.
constexpr float kTextBoxLineFactor = 1.15f;

// Runs `step` on every paragraph of the object: a text object itself, a table's cell texts, a
// list's own block, markers, items and continuations, a catalogue's heading and entries.
template <typename Step>
void visit_docx_text_objects(PageObject& object, Step step) {
  if (auto* text = object.get_text()) {
    step(*text);
  } else if (auto* table = object.get_table()) {
    for (auto& row : table->cell_texts) std::for_each(row.begin(), row.end(), step);
  } else if (auto* list = object.get_list()) {
    step(list->body);
    std::for_each(list->marker_objects.begin(), list->marker_objects.end(), step);
    std::for_each(list->item_objects.begin(), list->item_objects.end(), step);
    for (auto& group : list->item_groups) std::for_each(group.begin(), group.end(), step);
  } else if (auto* catalogue = object.get_catalogue()) {
    step(catalogue->heading);
    for (auto& entry : catalogue->entries) step(entry.text);
  }
}

bool follows_tab(const TextObject& text) {
  return std::any_of(text.lines.begin(), text.lines.end(), [](const auto& line) {
    return std::any_of(line.spans.begin(), line.spans.end(),
                       [](const auto& span) { return span.is_split_piece || span.tab_count > 0; });
  });
}

// The indents Word gets: a hanging or negative first line widens the left indent; one-line
// centred text and right-aligned text without tabs drop the indents the alignment makes moot.
void finalize_indents(TextObject& text) {
  float left = text.left_indent;
  if (text.first_line_indent < 0.0f) {
    left -= text.first_line_indent;
  } else if (text.hanging_indent > 0.0f) {
    left += text.hanging_indent;
  }
  float right = text.right_indent;
  const AlignmentType alignment = text.horizontal_alignment;
  if (text.lines.size() == 1) {
    if (alignment == AlignmentType::kCenter) {
      left = right = 0.0f;
    } else if (alignment == AlignmentType::kRight) {
      if (text.tab_stops.empty() && !follows_tab(text)) left = 0.0f;
    } else if (right >= 0.0f) {
      right = 0.0f;
    }
  } else if (alignment == AlignmentType::kRight) {
    left = 0.0f;
  }
  text.left_indent = left;
  text.right_indent = right;
}

// A text-box overlay is at least 1.15 font sizes (and 1 pt) tall; its line height follows.
void finalize_text_box_overlays(TextObject& text) {
  for (auto& line : text.lines) {
    for (auto& span : line.spans) {
      for (auto& overlay : span.overlays) {
        if (overlay.kind != kTextBoxOverlay) continue;
        const float size = overlay.style.font_size;
        const float height = overlay.rect.bottom - overlay.rect.top;
        overlay.rect.bottom = overlay.rect.top + std::max({kTextBoxLineFactor * size, 1.0f, height});
        overlay.style.line_height = std::max(size, std::max(overlay.rect.bottom - overlay.rect.top, 1.0f));
      }
    }
  }
}

void finalize_docx_paragraph(TextObject& text) {
  finalize_indents(text);
  finalize_docx_paragraph_spacing(text);
  finalize_text_box_overlays(text);
}

void finalize_objects(std::vector<PageObject>& objects) {
  for (auto& object : objects) visit_docx_text_objects(object, finalize_docx_paragraph);
}

void finalize_lists(std::vector<PageObject>& objects, bool in_frame) {
  for (auto& object : objects) {
    if (auto* list = object.get_list()) PageLayoutPasses::finalize_docx_list_paragraph_layout(*list, in_frame);
  }
}

}  // namespace

void PageLayout::finalize_docx_export_layout(nimbel::common::Page& page) {
  PageLayoutPasses::settle_docx_margin_distances(page);
  for (auto& section : page.sections) {
    for (auto& column : section.columns) finalize_objects(column.objects);
  }
  for (auto& frame : page.fat_objects) finalize_objects(frame.members);
  finalize_objects(page.objects);
  finalize_objects(page.header_objects);
  finalize_objects(page.footer_objects);
  // The indent rule above reads list items' indents as a first line; their levels say where
  // Word puts them.
  for (auto& section : page.sections) {
    for (auto& column : section.columns) finalize_lists(column.objects, false);
  }
  finalize_lists(page.objects, false);
  for (auto& frame : page.fat_objects) finalize_lists(frame.members, true);
}

}  // namespace morvent::core
