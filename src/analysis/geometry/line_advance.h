#pragma once

#include <optional>
#include <vector>

#include "model/text_object.h"

// Line pitches fitted by least squares over the line index.
namespace morvent::utils {

// The least-squares slope of the finite values over their index (NaN marks a value that is
// missing but keeps its index); none with fewer than two finite values, no spread of the
// indices (variance sum at most 2^-52) or a slope that is not finite.
std::optional<double> least_squares_index_slope(const std::vector<double>& values);

// The vertical centre of every line's box, NaN for an invalid box.
std::vector<double> line_box_centres(const nimbel::common::TextObject& text);

// The magnitude of that slope (0 is possible); 0 when there is none.
float resolve_uniform_line_advance_from_centers(const std::vector<float>& values);

// The distance from one line of a text box to the next: max(height, 1) for at most one line;
// else the fitted slope of the valid line centres when positive (even below 1), else the box
// height beyond the first line shared out, at least 1.
float resolve_docx_box_line_advance(const nimbel::common::TextObject& text);

}  // namespace morvent::utils
