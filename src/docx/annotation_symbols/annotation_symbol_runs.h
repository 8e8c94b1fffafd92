#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "font/font_adjuster.h"
#include "model/text_model.h"

// The runs that take an annotation symbol's run's place in its line.
namespace morvent::core {

// The matched run `run` of `line` cut at its placeholder `placeholder`: the text before it, the
// symbol as an inline image run over `image_rect` standing for image `image_index` of its text,
// and the text after it, restyled after a like run of the line when its size or spacing does not
// fit its letters. Empty when a run's finalised font plan cannot be finalised again for its face
// or the text after cannot be measured.
std::optional<std::vector<nimbel::common::TextSpan>> annotation_symbol_replacement_runs(
    const nimbel::common::TextLine& line, std::size_t run, std::size_t placeholder,
    const nimbel::common::Rect& image_rect, int32_t image_index, font::FontAdjuster& adjuster);

// Spacing a DOCX run may carry: finite, at most its size and at least a fifth of it below 0
// (size taken as at least 1).
bool is_plausible_annotation_run_spacing(float spacing, float font_size);

// A finalised plan is bound again to its face after its run changed; true when the run has no
// finalised plan or it was finalised again.
bool refinalize_frozen_font_plan(nimbel::common::TextSpan& span);

}  // namespace morvent::core
