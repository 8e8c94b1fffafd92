#pragma once

#include "model/text_model.h"

// The roles of the style's two trailing flags: a run kept apart from its neighbours (a hyphen
// split off its word), and a run drawn in a width variant of its face.
namespace nimbel::common {

inline bool keeps_separate(const Style& style) { return style.trailing_flags[0]; }
inline bool is_width_variant(const Style& style) { return style.trailing_flags[1]; }

}  // namespace nimbel::common
