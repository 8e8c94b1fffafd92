#pragma once

#include "model/text_model.h"
#include "model/text_object.h"

// The vertical advance from one line to the next.
namespace morvent::utils {

// The median baseline of the line's spans, when one of them has a baseline.
bool text_line_baseline(const nimbel::common::TextLine& line, float* y);

// Below's baseline minus above's when both lines have one, else the difference of box tops.
float text_line_advance(const nimbel::common::TextLine& above,
                        const nimbel::common::TextLine& below);

// The upper median of the positive steps between the object's line baselines (its box tops
// when a line has no baseline); 0 with fewer than two lines or no positive step.
float median_line_advance(const nimbel::common::TextObject& text);

}  // namespace morvent::utils
