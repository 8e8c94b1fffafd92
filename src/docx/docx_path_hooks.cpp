/*
 * Keeps one record per page position and updates it as pages are captured, trimmed, removed and
 * rescaled. Source objects are captured before the paths, because the path capture compares the
 * page with the copy saved in that first step. Buried paths are dropped from the captured set, so
 * this has to happen before the mapping takes that set. Mapped drawings stay in the same record,
 * where a later change of layout scale reaches them.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include "docx/docx_converter.h"
#include "docx/evidence/source_path_paint_snapshot.h"
#include "pdf/paths/path_source_lineage_ledger.h"
#include "pdf/source/pdf_source_page_objects.h"

// The DOCX converter's hooks on the page loop that keep each page's source evidence and its
// drawings in step with the page list.
namespace morvent::conversion::docx {

namespace {

using nimbel::common::PathObject;

// Gives the provenance builder an empty list to refer to when the caller passes no events.
const std::vector<base::PathSourceConsumptionEvent> kNoConsumption;

// Rounds to the nearest unit with halves going away from zero: 5 at scale 0.5 gives 3, and -5
// gives -3.
std::int64_t scaled(std::int64_t value, double scale) { return std::llround(static_cast<double>(value) * scale); }

void scale_rect(razizov::model::RectEmu& rect, double scale) {
  // Each edge is rounded by itself, so a width can differ by a unit from the scaled width: edges 1
  // and 4 at 0.5 become 1 and 2.
  rect = {scaled(rect.left, scale), scaled(rect.top, scale), scaled(rect.right, scale), scaled(rect.bottom, scale)};
}

void scale_vml(razizov::model::VmlPathShapeProperties& shape, double scale) {
  scale_rect(shape.frame, scale);
  shape.strokeWeight *= scale;
}

void scale_group(razizov::model::DrawingPathGroupProperties& group, double scale) {
  scale_rect(group.frame, scale);
  for (auto& shape : group.shapes) {
    scale_rect(shape.frame, scale);
    shape.lineWidthPt *= scale;
    shape.dashPhase *= scale;
    // Path points are measured in the path's own width and height, so all of them take the same
    // factor; scaling only one side would distort the outline inside its frame.
    for (auto& geometry : shape.paths) {
      geometry.width = scaled(geometry.width, scale);
      geometry.height = scaled(geometry.height, scale);
      for (auto& command : geometry.commands) {
        for (auto& point : command.points) point = {scaled(point.x, scale), scaled(point.y, scale)};
      }
    }
  }
  for (auto& shape : group.vmlFallback) scale_vml(shape, scale);
}

}  // namespace

// Defaulted here, where the full types behind the unique_ptr members are included; destroying or
// moving the state needs them complete.
Docx::SourcePageState::SourcePageState() = default;
Docx::SourcePageState::SourcePageState(SourcePageState&&) noexcept = default;
Docx::SourcePageState& Docx::SourcePageState::operator=(SourcePageState&&) noexcept = default;
Docx::SourcePageState::~SourcePageState() = default;

// Position 5 in a list of three grows it to six. The position must not be negative, and growing
// may move records, so no reference from an earlier call should be kept across this one.
Docx::PageRecord& Docx::page_record(int position) {
  const auto index = static_cast<std::size_t>(position);
  if (page_records.size() <= index) page_records.resize(index + 1);
  return page_records[index];
}

Docx::PageRecord* Docx::existing_page_record(std::size_t position) {
  return position < page_records.size() ? &page_records[position] : nullptr;
}

void Docx::drop_buried_source_paths_for_format(int page_index, std::uint32_t backdrop_end) {
  PageRecord* record = page_index < 0 ? nullptr : existing_page_record(static_cast<std::size_t>(page_index));
  if (record == nullptr || !record->captured_paths) return;
  auto buried = [backdrop_end](const PathObject& path) {
    const bool valid = path.has_source_paint_order && path.source_paint_order_first != nimbel::common::kUnsetPathIndex &&
                       path.source_paint_order_last != nimbel::common::kUnsetPathIndex &&
                       path.source_paint_order_first <= path.source_paint_order_last;
    // The whole paint range must lie at or below the backdrop's end: with an end of 40, a path
    // painted 30 to 40 goes and one painted 35 to 41 stays. Paths without a valid range stay.
    return valid && path.source_paint_order_last <= backdrop_end;
  };
  nimbel::common::PathComponents& components = *record->captured_paths;
  std::erase_if(components.non_line_paths, buried);
  std::erase_if(components.line_segments, buried);
}

void Docx::capture_page_source_objects_for_format(const nimbel::common::Page& page, int page_index,
                                                  std::unique_ptr<base::PdfSourcePageObjects>&& index) {
  if (page_index < 0) return;
  SourcePageState& state = page_record(page_index).source;
  state.object_index = std::move(index);
  if (state.object_index) state.paths_before_analysis = page.paths;
  state.page_index = page_index;
  state.page_number = page.number;
}

void Docx::capture_page_paths_for_format(nimbel::common::Page& page, int page_index,
                                         const std::vector<base::PathSourceConsumptionEvent>* events,
                                         std::unique_ptr<base::PathSourceLineageLedger>&& ledger) {
  if (page_index < 0) return;
  PageRecord& record = page_record(page_index);
  // Stored before the evidence check, so a page without a source index can still have its paths
  // mapped.
  record.captured_paths = page.paths;
  SourcePageState& state = record.source;
  if (!state.object_index) return;
  const nimbel::common::PathComponents before = std::exchange(state.paths_before_analysis, {});
  if (ledger) {
    // The events come first because the paint snapshot reads them, and ownership must exist before
    // the images can be registered with it.
    state.provenance_events = build_source_path_provenance_events(before, page.paths, events ? *events : kNoConsumption,
                                                                  *state.object_index, ledger.get());
    capture_page_paint_snapshot(state, page.paths, *ledger);
    state.ownership = build_source_page_output_ownership_state(page.paths, *state.object_index, *ledger, state.page_number);
    for (auto& image : page.images) image.source_output_token = register_source_image_output(&state.ownership, image);
  } else {
    // Without a ledger the index goes too, so later mapping of this page gets a null index.
    state.object_index.reset();
  }
}

void Docx::remove_merged_pages_for_format(const std::vector<std::size_t>& removed) {
  // Erasing from the back keeps the remaining positions right, given an ascending list: for 1 and
  // 3, erasing 1 first would move old page 3 to position 2.
  for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
    if (*it < page_records.size()) page_records.erase(page_records.begin() + static_cast<std::ptrdiff_t>(*it));
  }
  for (std::size_t i = 0; i < page_records.size(); ++i) {
    SourcePageState& state = page_records[i].source;
    if (state.page_index >= 0) state.page_index = static_cast<int>(i);
  }
}

void Docx::apply_page_layout_scale_for_format(int page_index, float ratio) {
  PageRecord* record = page_index < 0 ? nullptr : existing_page_record(static_cast<std::size_t>(page_index));
  if (record == nullptr) return;
  DocxPageOutputs& outputs = record->outputs;
  // Scales whatever is stored now, so ratios multiply: two calls with 0.5 leave a quarter of the
  // size.
  const double scale = ratio;
  for (auto& group : outputs.drawing_path_groups) scale_group(group, scale);
  for (auto& image : outputs.path_visual_images) {
    image.rect = {image.rect.left * ratio, image.rect.top * ratio, image.rect.right * ratio, image.rect.bottom * ratio};
  }
  for (auto& shape : outputs.vml_path_shapes) scale_vml(shape, scale);
}

}  // namespace morvent::conversion::docx
