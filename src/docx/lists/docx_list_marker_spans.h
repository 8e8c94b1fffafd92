#pragma once

#include <vector>

#include "model/list_object.h"

// List marker text as Word measures it: only its visible characters, at natural width, with no
// font plan, and Wingdings bullets at the code points Word draws them from.
namespace morvent::core {

// Not U+0000, a tab, a line break, a space, a no-break, zero-width or ideographic space, nor the
// byte-order mark.
bool is_visible_marker_char(const nimbel::common::Char& c);
bool has_visible_marker_char(const nimbel::common::TextSpan& span);

// A copy of `span` holding `chars`: its text rebuilt from them, its box their valid boxes'
// union, no overlays, a design scale of 100 and a design size of its style's size, no plan.
nimbel::common::TextSpan make_visible_marker_span(const nimbel::common::TextSpan& span,
                                                  std::vector<nimbel::common::Char> chars);
// The visible characters of `span` only.
nimbel::common::TextSpan make_visible_marker_span(const nimbel::common::TextSpan& span);

// With natural scale and no spacing, its plan cleared, and in a Wingdings font its Unicode
// bullets at the private-use code points.
void prepare_docx_marker_measure_span(nimbel::common::TextSpan& span);

}  // namespace morvent::core
