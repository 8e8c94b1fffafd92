#pragma once

#include <string>
#include <utility>
#include <vector>

#include "docx/docx_converter.h"
#include "model/page.h"
#include "pdf/paths/path_source_lineage_ledger.h"
#include "pdf/source/pdf_source_page_objects.h"

namespace morvent::conversion::docx::testing {

// A DOCX converter whose per-page state the tests reach directly.
class PathHookConverter : public Docx {
 public:
  explicit PathHookConverter(const std::string& output) : Docx("in.pdf", "", output, {}) {}
  using Docx::document;
  using Docx::options;
  using Docx::page_number_series;
  using Docx::page_records;
  using Docx::set_replaced_page_contracts;
  using Docx::suppressed_source_output_tokens;
};

// A valid ownership state of the page that owns nothing yet.
inline SourcePageOutputOwnershipState valid_ownership_state(int page_number) {
  SourcePageOutputOwnershipState state;
  state.valid = true;
  state.page_number = page_number;
  return state;
}

// A filled rectangle path painted at `order`.
inline nimbel::common::PathObject rect_path(nimbel::common::Rect box, std::uint32_t order,
                                            nimbel::common::Color fill = {0, 0, 255, 255}) {
  using nimbel::common::ShapeType;
  nimbel::common::PathObject path;
  path.bbox = box;
  path.layer_index = order;
  path.source_paint_order_first = order;
  path.source_paint_order_last = order;
  path.has_source_paint_order = true;
  path.has_fill = true;
  path.fill_color = fill;
  path.shape_type = ShapeType::kRectangle;
  path.commands = {{ShapeType::kMoveTo, {{box.left, box.top}}},
                   {ShapeType::kLineTo, {{box.right, box.top}}},
                   {ShapeType::kLineTo, {{box.right, box.bottom}}},
                   {ShapeType::kLineTo, {{box.left, box.bottom}}},
                   {ShapeType::kClose, {}}};
  return path;
}

// A valid index of visible text records at the given paint orders and boxes.
inline std::unique_ptr<base::PdfSourcePageObjects> text_index(
    const std::vector<std::pair<std::uint32_t, nimbel::common::Rect>>& texts) {
  auto index = std::make_unique<base::PdfSourcePageObjects>();
  index->valid = true;
  for (const auto& [order, box] : texts) {
    base::PdfSourceObjectRecord record;
    record.source_id = static_cast<std::uint32_t>(index->records.size() + 1);
    record.type = base::PdfSourceObjectType::kText;
    record.paint_order = order;
    record.flags = base::flag_bit(base::PdfSourceObjectFlag::kVisibleText);
    record.bbox = {box.left, box.top, box.right, box.bottom};
    index->records.push_back(record);
  }
  return index;
}

// Appends a path record painted at `order` to the index; returns its source id.
inline std::uint32_t append_path_record(base::PdfSourcePageObjects& index, std::uint32_t order) {
  base::PdfSourceObjectRecord record;
  record.source_id = static_cast<std::uint32_t>(index.records.size() + 1);
  record.type = base::PdfSourceObjectType::kPath;
  record.paint_order = order;
  index.records.push_back(record);
  return record.source_id;
}

}  // namespace morvent::conversion::docx::testing
