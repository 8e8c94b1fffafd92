/*
 * Walks the objects of a page or form in order and appends a finished record for each path, going
 * down into nested forms. Each level carries the matrices, opacity, blend state and depth to
 * apply, and a form passes a changed copy to its contents. A single layer counter runs through the
 * whole walk by reference, so layer indices follow paint order across form borders. Counting paths
 * is a separate, lighter walk with the same depth limit.
 */
#include "pdf/paths/path_object_walk.h"

#include <cmath>

#include "model/vel_logger.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/paths/engine_matrices.h"
#include "pdf/paths/path_classification.h"
#include "pdf/paths/path_object_reader.h"

namespace morvent::base {
namespace {

using nimbel::common::AdvancedPathReason;
using nimbel::common::PathObject;

constexpr unsigned int kOpaqueAlpha = 255;

unsigned int form_fill_alpha(const engine::PdfiumApi& api, engine::FPDF_PAGEOBJECT form) {
  unsigned int r = 0, g = 0, b = 0, a = kOpaqueAlpha;
  // A form whose alpha cannot be read counts as opaque, so its contents are not faded.
  return api.FPDFPageObj_GetFillColor(form, &r, &g, &b, &a) ? a : kOpaqueAlpha;
}

// Alpha times the inherited opacity, truncated toward zero.
int32_t faded_alpha(int32_t alpha, float opacity) {
  // Alpha 255 at opacity 0.5 is 127.5 and becomes 127.
  return static_cast<int32_t>(static_cast<float>(alpha) * opacity);
}

void add_path(engine::FPDF_PAGEOBJECT object, const PathWalkLevel& level, int layer_counter,
              std::vector<PathObject>& paths) {
  const engine::FS_MATRIX containing = concat_matrices(level.form_matrix, level.page_matrix);
  PathObject path =
      PathObjectReader::extract_path_from_page_object(object, level.page_height, containing);
  apply_inherited_blend(path, level.inherited);
  if (level.source_id_of != nullptr && *level.source_id_of) {
    path.source_object_id = (*level.source_id_of)(object);
    // An id of 0 means no source object, so no fragment is counted for it.
    path.source_fragment_count = path.source_object_id != 0 ? 1 : 0;
  }
  PathClassification::differentiate_path_object(path, PathClassification::kShapeThreshold);
  path.layer_index = static_cast<uint32_t>(layer_counter);
  path.fill_color.a = faded_alpha(path.fill_color.a, level.opacity);
  path.stroke_color.a = faded_alpha(path.stroke_color.a, level.opacity);
  paths.push_back(std::move(path));
}

void walk_form(const engine::PdfiumApi& api, engine::FPDF_PAGEOBJECT form,
               const PathWalkLevel& level, int& layer_counter, std::vector<PathObject>& paths) {
  // Bounds the recursion. The form's contents are left out, but the caller still counts the form
  // itself as one layer.
  if (level.depth >= engine::kMaxFormDepth) {
    log_format(kLogDebug, "Path walk skipped a form nested deeper than {} levels.",
               engine::kMaxFormDepth);
    return;
  }
  const engine::FS_MATRIX form_matrix =
      engine::object_matrix(form).value_or(engine::kIdentityMatrix);
  PathWalkLevel inner = level;
  // The form's own matrix applies before those of the forms around it; the page matrix stays
  // separate until add_path joins the two.
  inner.form_matrix = concat_matrices(form_matrix, level.form_matrix);
  // Opacities multiply on the way down, so a form at 0.5 inside another at 0.5 draws its paths at
  // 0.25.
  inner.opacity = level.opacity * opacity_of_alpha(form_fill_alpha(api, form));
  inner.depth = level.depth + 1;
  // The engine's interface names no blend mode of a form object, so its contents keep the
  // compositing state the walk was given.
  PathObjectWalk::get_path_objects_from_obj_holder({nullptr, form}, paths, inner, layer_counter);
}

void count_paths(const engine::PageObjectHolder& holder, int depth, int& count) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  if (api == nullptr) return;
  const int n = holder.count();
  for (int i = 0; i < n; ++i) {
    engine::FPDF_PAGEOBJECT object = holder.object(i);
    if (object == nullptr) continue;
    const int type = api->FPDFPageObj_GetType(object);
    if (type == engine::kFpdfPageObjPath) {
      ++count;
    } else if (type == engine::kFpdfPageObjForm && depth < engine::kMaxFormDepth) {
      count_paths({nullptr, object}, depth + 1, count);
    }
  }
}

}  // namespace

void PathObjectWalk::get_path_objects_from_obj_holder(const engine::PageObjectHolder& holder,
                                                      std::vector<PathObject>& paths,
                                                      const PathWalkLevel& level,
                                                      int& layer_counter) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  if (api == nullptr) return;
  const int n = holder.count();
  for (int i = 0; i < n; ++i) {
    engine::FPDF_PAGEOBJECT object = holder.object(i);
    const int type = object != nullptr ? api->FPDFPageObj_GetType(object) : 0;
    if (type == engine::kFpdfPageObjForm) {
      walk_form(*api, object, level, layer_counter, paths);
    } else if (type == engine::kFpdfPageObjPath) {
      add_path(object, level, layer_counter, paths);
    }
    // Counts every slot, including null objects and types that are not collected. For a path, a
    // form with two paths and another path, the layers are 0, 1, 2 and 4, since the form takes a
    // number after its contents. Such a gap of 2 is where path grouping cuts a run, so skipping
    // numbers here changes the groups.
    ++layer_counter;
  }
}

int PathObjectWalk::get_path_count_for_pdf_page(engine::FPDF_PAGE page) {
  if (page == nullptr) return -1;
  int count = 0;
  // Without a loaded engine the walk returns at once and the count is 0; only a null page gives
  // -1.
  count_paths({page, nullptr}, 0, count);
  return count;
}

void apply_inherited_blend(PathObject& path, const InheritedCompositingState& inherited) {
  // The inherited mode only fills in for a normal one; a path with its own blend mode keeps it.
  if (blend_mode_is_normal(inherited.blend_mode) || !blend_mode_is_normal(path.blend_mode)) {
    return;
  }
  path.blend_mode = inherited.blend_mode;
  // A path that is already advanced keeps its first reason.
  if (!path.is_advanced) {
    path.is_advanced = true;
    path.advanced_reason = AdvancedPathReason::kBlendMode;
  }
}

float opacity_of_alpha(unsigned int alpha) {
  if (alpha >= kOpaqueAlpha) return 1.0f;
  const double exact = alpha / 255.0;
  const double half_step = 0.5 / 255.0;
  for (const double scale : {10.0, 100.0, 1000.0}) {
    const double candidate = std::round(exact * scale) / scale;
    // Picks the shortest decimal that lies within half an alpha step, undoing the rounding to 8
    // bits. Alpha 64 is 0.25098: one decimal gives 0.3, too far off, and two give 0.25, which is
    // returned. Alpha 1 needs three and gives 0.004, not 0.
    if (std::fabs(candidate - exact) <= half_step) return static_cast<float>(candidate);
  }
  return static_cast<float>(exact);
}

}  // namespace morvent::base
