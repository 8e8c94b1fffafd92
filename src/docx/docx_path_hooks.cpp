#include <algorithm>
#include <cmath>
#include <utility>

#include "docx/docx_converter.h"
#include "docx/evidence/source_path_paint_snapshot.h"
#include "pdf/paths/path_source_lineage_ledger.h"
#include "pdf/source/pdf_page_object_index.h"

// The DOCX converter's hooks on the page loop that keep each page's source evidence and its
// drawings in step with the page list.
namespace morvent::conversion::docx {

namespace {

using nimbel::common::PathObject;

const std::vector<base::PathSourceConsumptionEvent> kNoConsumption;

template <typename T>
void grow_to(std::vector<T>& list, int position) {
  if (list.size() < static_cast<std::size_t>(position) + 1) list.resize(static_cast<std::size_t>(position) + 1);
}

template <typename T>
void erase_at(std::vector<T>& list, std::size_t position) {
  if (position < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(position));
}

std::int64_t scaled(std::int64_t value, double scale) { return std::llround(static_cast<double>(value) * scale); }

void scale_rect(razizov::model::RectEmu& rect, double scale) {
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

Docx::SourcePageState::SourcePageState() = default;
Docx::SourcePageState::SourcePageState(SourcePageState&&) noexcept = default;
Docx::SourcePageState& Docx::SourcePageState::operator=(SourcePageState&&) noexcept = default;
Docx::SourcePageState::~SourcePageState() = default;

SourcePageOutputOwnershipState* Docx::page_ownership(int position) {
  if (position < 0 || static_cast<std::size_t>(position) >= source_pages.size()) return nullptr;
  SourcePageOutputOwnershipState& state = source_pages[static_cast<std::size_t>(position)].ownership;
  return state.valid ? &state : nullptr;
}

const base::PdfPageObjectIndex* Docx::page_index_of(int position) const {
  if (position < 0 || static_cast<std::size_t>(position) >= source_pages.size()) return nullptr;
  return source_pages[static_cast<std::size_t>(position)].object_index.get();
}

void Docx::drop_buried_source_paths_for_format(int page_index, std::uint32_t backdrop_end) {
  if (page_index < 0 || static_cast<std::size_t>(page_index) >= captured_path_components.size()) return;
  auto buried = [backdrop_end](const PathObject& path) {
    const bool valid = path.has_source_paint_order && path.source_paint_order_first != nimbel::common::kUnsetPathIndex &&
                       path.source_paint_order_last != nimbel::common::kUnsetPathIndex &&
                       path.source_paint_order_first <= path.source_paint_order_last;
    return valid && path.source_paint_order_last <= backdrop_end;
  };
  auto& components = captured_path_components[static_cast<std::size_t>(page_index)];
  std::erase_if(components.non_line_paths, buried);
  std::erase_if(components.line_segments, buried);
}

void Docx::capture_page_source_objects_for_format(const nimbel::common::Page& page, int page_index,
                                                  std::unique_ptr<base::PdfPageObjectIndex>&& index) {
  if (page_index < 0) return;
  grow_to(source_pages, page_index);
  SourcePageState& state = source_pages[static_cast<std::size_t>(page_index)];
  state.object_index = std::move(index);
  if (state.object_index) state.paths_before_analysis = page.paths;
  state.page_index = page_index;
  state.page_number = page.number;
}

void Docx::capture_page_paths_for_format(nimbel::common::Page& page, int page_index,
                                         const std::vector<base::PathSourceConsumptionEvent>* events,
                                         std::unique_ptr<base::PathSourceLineageLedger>&& ledger) {
  if (page_index < 0) return;
  grow_to(captured_path_components, page_index);
  captured_path_components[static_cast<std::size_t>(page_index)] = page.paths;
  if (static_cast<std::size_t>(page_index) >= source_pages.size()) return;
  SourcePageState& state = source_pages[static_cast<std::size_t>(page_index)];
  if (!state.object_index) return;
  const nimbel::common::PathComponents before = std::exchange(state.paths_before_analysis, {});
  if (ledger) {
    state.provenance_events = build_source_path_provenance_events(before, page.paths, events ? *events : kNoConsumption,
                                                                  *state.object_index, ledger.get());
    capture_page_paint_snapshot(state, page.paths, *ledger);
    state.ownership = build_source_page_output_ownership_state(page.paths, *state.object_index, *ledger, state.page_number);
    for (auto& image : page.images) image.source_output_token = register_source_image_output(&state.ownership, image);
  } else {
    state.object_index.reset();
  }
}

void Docx::remove_merged_pages_for_format(const std::vector<std::size_t>& removed) {
  for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
    erase_at(captured_path_components, *it);
    erase_at(source_pages, *it);
    erase_at(output_inputs.vml_path_shapes, *it);
    erase_at(output_inputs.drawing_path_groups, *it);
    erase_at(output_inputs.drawing_path_group_tokens, *it);
    erase_at(output_inputs.path_visual_images, *it);
    erase_at(output_inputs.drawing_groups, *it);
    erase_at(output_inputs.drawing_group_tokens, *it);
    erase_at(output_inputs.baseline_drawing_path_groups, *it);
  }
  for (std::size_t i = 0; i < source_pages.size(); ++i) {
    if (source_pages[i].page_index >= 0) source_pages[i].page_index = static_cast<int>(i);
  }
}

void Docx::apply_page_layout_scale_for_format(int page_index, float ratio) {
  if (page_index < 0 || static_cast<std::size_t>(page_index) >= output_inputs.drawing_path_groups.size()) return;
  const auto position = static_cast<std::size_t>(page_index);
  const double scale = ratio;
  for (auto& group : output_inputs.drawing_path_groups[position]) scale_group(group, scale);
  if (position < output_inputs.path_visual_images.size()) {
    for (auto& image : output_inputs.path_visual_images[position]) {
      image.rect = {image.rect.left * ratio, image.rect.top * ratio, image.rect.right * ratio,
                    image.rect.bottom * ratio};
    }
  }
  if (position < output_inputs.vml_path_shapes.size()) {
    for (auto& shape : output_inputs.vml_path_shapes[position]) scale_vml(shape, scale);
  }
}

}  // namespace morvent::conversion::docx
