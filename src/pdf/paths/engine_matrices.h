#pragma once

#include "model/geometry.h"
#include "pdf/engine/engine_objects.h"
#include "pdf/engine/pdfium_api.h"

namespace morvent::base {

// Matrices are the engine's (engine::FS_MATRIX, identity engine::kIdentityMatrix).

// `first`, then `then`: the one matrix that applies `first` before `then`.
engine::FS_MATRIX concat_matrices(const engine::FS_MATRIX& first, const engine::FS_MATRIX& then);

// The page matrix of a loaded engine page: user space to the displayed page with the crop box
// (else the media box) moved to the origin and /Rotate applied, y still up. Call with the engine
// mutex held.
engine::FS_MATRIX page_matrix_of(engine::FPDF_PAGE page);

// The square root of the larger eigenvalue of the linear part times its transpose: how much
// the matrix stretches a length at most.
float largest_scale_factor(const engine::FS_MATRIX& matrix);

// The box of the four corners of (left, bottom, right, top) through `matrix`, flipped against
// `height` into the page model (y down).
nimbel::common::Rect flipped_box(float left, float bottom, float right, float top,
                                 const engine::FS_MATRIX& matrix, float height);

}  // namespace morvent::base
