#include <algorithm>
#include <cmath>

#include "docx/maker/docx_maker.h"

namespace morvent::conversion::docx {

namespace {

using nimbel::common::Section;
using nimbel::common::SectionExportState;

int column_width_twips(const nimbel::common::Column& column) {
  const int width = static_cast<int>(std::ceil(column.rect.right * 20.0f)) -
                    static_cast<int>(std::floor(column.rect.left * 20.0f));
  return width < 2 ? 1 : width;
}

int column_gap_twips(const nimbel::common::Column& before, const nimbel::common::Column& after) {
  const int gap = static_cast<int>(std::floor(after.rect.left * 20.0f)) -
                  static_cast<int>(std::ceil(before.rect.right * 20.0f));
  return gap <= 0 ? 0 : gap;
}

// The columns up to the last one with objects. A column break into empty trailing columns has
// nowhere to go in a short section, and LibreOffice then starts a new page for it.
std::size_t filled_column_count(const std::vector<nimbel::common::Column>& columns) {
  std::size_t count = columns.size();
  while (count > 0 && columns[count - 1].objects.empty()) --count;
  return count;
}

// Drawings anchored to a paragraph are placed from its top, so its spacing stays with it.
bool anchors_drawings(const razizov::model::Paragraph& paragraph) {
  using razizov::model::InlineKind;
  return std::any_of(paragraph.inlines.begin(), paragraph.inlines.end(), [](const auto& node) {
    const InlineKind kind = node->kind();
    return kind == InlineKind::kImage || kind == InlineKind::kShape || kind == InlineKind::kTextFrame ||
           kind == InlineKind::kDrawingPathGroup || kind == InlineKind::kDrawingGroup ||
           kind == InlineKind::kVmlPathShape;
  });
}

}  // namespace

void DocxMaker::make_page_objects(const std::vector<nimbel::common::PageObject>& objects) {
  for (const nimbel::common::PageObject& object : objects) make_page_object(object);
}

void DocxMaker::make_page_object(const nimbel::common::PageObject& object) {
  const nimbel::common::ImageObject* image = object.get_image();
  if (image == nullptr || image->wrap_type != nimbel::common::ImageWrapType::kTopAndBottom) {
    last_top_bottom_image_paragraph_ = nullptr;
  }
  if (const auto* text = object.get_text()) {
    make_text(text, true);
  } else if (image != nullptr) {
    make_image(image, SourceOutputContainer::kSectionFlow, nullptr, 0);
  } else if (auto* table = object.get_table()) {
    make_table(table);
  } else if (auto* catalogue = object.get_catalogue()) {
    make_catalogue(catalogue);
  } else if (auto* list = object.get_list()) {
    make_list(list);
  }
}

// Objects of one flow; a top-and-bottom image paragraph never reaches across flows.
void DocxMaker::make_flow_objects(const std::vector<nimbel::common::PageObject>& objects) {
  last_top_bottom_image_paragraph_ = nullptr;
  make_page_objects(objects);
  last_top_bottom_image_paragraph_ = nullptr;
}

void DocxMaker::make_single_column(const nimbel::common::Column& column) {
  make_flow_objects(column.objects);
}

// Columns form a Word section of their own: what the open section holds before them is closed
// first, and the columns end with the break that carries their widths. Columns without objects
// write nothing.
void DocxMaker::make_multi_column(const std::vector<nimbel::common::Column>& columns) {
  const std::size_t filled = filled_column_count(columns);
  if (filled == 0) return;
  std::vector<int> widths;
  std::vector<int> gaps;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    widths.push_back(column_width_twips(columns[i]));
    if (i > 0) gaps.push_back(column_gap_twips(columns[i - 1], columns[i]));
  }
  const nimbel::common::Page& page = pages_[current_page_index_];
  if (section_open_since_break()) close_section_after_spacer(page);
  const std::size_t first_block = doc_.blocks.size();
  for (std::size_t i = 0; i < filled; ++i) {
    make_single_column(columns[i]);
    if (i == 0) lead_column_section_with_spacer(first_block);
    if (i + 1 < filled) append_spacer_paragraph().appendColumnBreak();
  }
  close_section_after_spacer(page).setPageColumnsCustomTwips(widths, gaps);
}

// LibreOffice lays the space before a column section's first paragraph above every column of
// the section, where Word keeps it in the first column: a spacer line of that height takes its
// place.
void DocxMaker::lead_column_section_with_spacer(std::size_t first_block) {
  if (first_block >= doc_.blocks.size() || doc_.blocks[first_block]->kind() != razizov::model::BlockKind::kParagraph) {
    return;
  }
  auto& first = static_cast<razizov::model::Paragraph&>(*doc_.blocks[first_block]);
  const int before = first.style.spacingBefore.value_or(0);
  if (before <= 0 || first.style.beforeAutospacing.value_or(false) || anchors_drawings(first)) return;
  first.setBeforeSpacingTwip(0);
  insert_spacer_paragraph_before(first, before);
}

// A page that page layout left without sections is one column of its layout objects.
void DocxMaker::make_sections(const nimbel::common::Page& page) {
  if (page.sections.empty()) {
    make_flow_objects(page.objects);
    return;
  }
  for (const Section& section : page.sections) make_section(section);
}

// One column flows on in the open Word section; only several columns need a section of their
// own.
void DocxMaker::make_section(const Section& section) {
  switch (section.export_state) {
    case SectionExportState::kAbsorbed:
      return;
    case SectionExportState::kMaterialized:
      make_flow_objects(section.flow_objects);
      if (section.section_break_after) close_section_after_spacer(pages_[current_page_index_]);
      return;
    default:
      if (section.columns.size() == 1) {
        make_single_column(section.columns.front());
      } else if (!section.columns.empty()) {
        make_multi_column(section.columns);
      }
  }
}

}  // namespace morvent::conversion::docx
