#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "analysis/page_layout/docx/docx_catalogue_style_policy.h"
#include "analysis/page_layout/docx/docx_export_content.h"
#include "analysis/page_layout/docx/docx_flow_geometry.h"
#include "analysis/page_layout/docx/docx_flow_spacer.h"
#include "analysis/page_layout/docx/docx_line_spacing_policy.h"
#include "analysis/page_layout/docx/docx_section_topology_policy.h"
#include "analysis/page_layout/page_layout.h"
#include "analysis/page_layout/page_layout_passes.h"
#include "model/page.h"
#include "model/rotation_tolerance.h"
#include "model/text_geometry.h"

namespace morvent::core {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::FatObject;
using nimbel::common::ListObject;
using nimbel::common::ObjectType;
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
                       [](const auto& span) { return span.begins_at_tab(); });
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

// The block's angle: its own, else its first line's.
float rotation_of(const TextObject& text) { return text.rotation != 0.0f ? text.rotation : docx_text_rotation(text); }

bool is_vertical_paragraph(const TextObject& text) {
  return nimbel::common::text_geometry::holds_mostly_vertical_lines(text.lines);
}

void trim_run_texts(TextObject& text) {
  constexpr const char* kTrimmed = "\t\n\r ";
  for (auto& line : text.lines) {
    for (auto& span : line.spans) {
      const auto first = span.text.find_first_not_of(kTrimmed);
      if (first == std::string::npos) {
        span.text.clear();
      } else {
        span.text = span.text.substr(first, span.text.find_last_not_of(kTrimmed) - first + 1);
      }
    }
  }
}

// A paragraph at a fixed position keeps no spaces or indents (inside a frame its hanging
// indent); a mostly vertical one is written without line spacing, indents or tab stops, left
// aligned and with trimmed runs.
void finalize_docx_positioned_paragraph(TextObject& text, bool in_frame) {
  text.space_before = text.space_after = 0.0f;
  text.left_indent = in_frame ? std::max(text.hanging_indent, 0.0f) : 0.0f;
  text.right_indent = 0.0f;
  if (!text.rect.valid() || text.lines.empty()) return;
  if (std::fabs(rotation_of(text)) >= nimbel::common::kRotationTolerance) return;
  if (!is_vertical_paragraph(text)) return;
  text.suppress_spacing = text.suppress_indents = text.suppress_tabs = true;
  text.horizontal_alignment = AlignmentType::kLeft;
  trim_run_texts(text);
}

// Body text stays in the flow unless it is rotated or mostly vertical; frame text is
// positioned.
void finalize_positioned_text(TextObject& text, bool frame_text) {
  if (!frame_text && rotation_of(text) == 0.0f) {
    if (text.rect.valid() && !text.lines.empty() && is_vertical_paragraph(text)) {
      finalize_docx_positioned_paragraph(text, false);
    }
    return;
  }
  finalize_docx_positioned_paragraph(text, frame_text);
}

bool is_numbered(const ListObject& list) {
  const bool kind = list.type == ObjectType::kOrderedList || list.type == ObjectType::kUnorderedList;
  return kind && !list.numbering.levels.empty();
}

// Items of a list without numbering levels are placed like frame text.
void position_plain_list_items(ListObject& list) {
  if (is_numbered(list)) return;
  for (auto& item : list.item_objects) finalize_docx_positioned_paragraph(item, true);
}

void finalize_object(PageObject& object, bool in_frame, bool frame_text) {
  if (auto* text = object.get_text()) {
    finalize_positioned_text(*text, frame_text);
  } else if (auto* list = object.get_list()) {
    PageLayoutPasses::finalize_docx_list_paragraph_layout(*list, in_frame);
  }
}

// Members of a frame that is not one text column are positioned one by one.
void finalize_frame(FatObject& frame) {
  const bool positioned = frame.group_value == 0;
  for (auto& member : frame.members) {
    finalize_object(member, true, positioned && member.get_text() != nullptr);
    if (auto* list = member.get_list(); list != nullptr && positioned) position_plain_list_items(*list);
  }
}

// Word columns start where the export layout puts them: lists move with their column's
// offset, and a column ends at its export right edge.
void settle_export_columns(nimbel::common::Page& page) {
  for (auto& section : page.sections) {
    const std::vector<DocxExportColumnLayout> layout = resolve_docx_export_column_layout(section.columns, page.left_margin);
    for (std::size_t i = 0; i < section.columns.size() && i < layout.size(); ++i) {
      auto& column = section.columns[i];
      if (!column.rect.valid()) continue;
      for (auto& object : column.objects) {
        if (auto* list = object.get_list()) rebase_docx_list_to_export_column(*list, layout[i].offset_twips);
      }
      column.rect.right = layout[i].right;
    }
  }
}

using CatalogueBlocks = std::vector<PageLayoutPasses::DocxCatalogueBlock>;

// The contents blocks of a column in flow order; a block without a heading that follows another
// with only flow spacers between them carries those spacers.
void collect_flow_catalogues(std::vector<PageObject>& objects, CatalogueBlocks& out) {
  std::optional<std::vector<TextObject*>> spacers;
  for (auto& object : objects) {
    if (auto* catalogue = object.get_catalogue()) {
      const bool follows = spacers && catalogue->heading.lines.empty();
      out.push_back({catalogue, follows, follows ? *spacers : std::vector<TextObject*>{}});
      spacers.emplace();
    } else if (auto* text = object.get_text(); text != nullptr && spacers && is_docx_flow_spacer(*text)) {
      spacers->push_back(text);
    } else {
      spacers.reset();
    }
  }
}

// Blocks outside the column flow are each placed on their own.
void collect_placed_catalogues(std::vector<PageObject>& objects, CatalogueBlocks& out) {
  for (auto& object : objects) {
    if (auto* catalogue = object.get_catalogue()) out.push_back({catalogue, false, {}});
  }
}

// Contents entries take their spacing, their tab stop and then their levels and level styles
// once their indents are final; the contents blocks of one page share their stop and their
// level anchors.
void finalize_page_catalogues(nimbel::common::Page& page) {
  CatalogueBlocks blocks;
  for (auto& section : page.sections) {
    for (auto& column : section.columns) collect_flow_catalogues(column.objects, blocks);
  }
  collect_placed_catalogues(page.objects, blocks);
  for (auto& frame : page.fat_objects) collect_placed_catalogues(frame.members, blocks);
  PageLayoutPasses::finalize_docx_catalogue_paragraph_layout(blocks);
  std::vector<const nimbel::common::CatalogueObject*> catalogues;
  for (const auto& block : blocks) catalogues.push_back(block.catalogue);
  const std::vector<float> anchors = docx_catalogue_level_anchors(catalogues);
  for (const auto& block : blocks) finalize_docx_catalogue_style_contract(*block.catalogue, anchors);
}

void finalize_margin_texts(std::vector<PageObject>& objects) {
  for (auto& object : objects) {
    if (auto* text = object.get_text()) finalize_docx_positioned_paragraph(*text, false);
  }
}

}  // namespace

void PageLayout::finalize_docx_export_layout(nimbel::common::Page& page) {
  const float entry_bottom_margin = PageLayoutPasses::settle_docx_bottom_margin(page);
  normalize_docx_export_sections(page);
  fit_docx_page_flow_to_export_sections(page);
  settle_export_columns(page);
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
    for (auto& column : section.columns) {
      for (auto& object : column.objects) finalize_object(object, false, false);
    }
  }
  for (auto& object : page.objects) finalize_object(object, false, false);
  for (auto& frame : page.fat_objects) finalize_frame(frame);
  finalize_page_catalogues(page);
  finalize_margin_texts(page.header_objects);
  finalize_margin_texts(page.footer_objects);
  PageLayoutPasses::settle_docx_margin_distances(page, entry_bottom_margin);
}

}  // namespace morvent::core
