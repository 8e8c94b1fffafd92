#pragma once

#include "model/text_model.h"

namespace morvent::core {

// The span's size or glyphs changed: its resolved font plan is measured again.
inline void invalidate_font_plan_metrics(nimbel::common::TextSpan& span) {
  if (!span.font_plan.present) return;
  span.font_plan = nimbel::common::ResolvedFontPlanSnapshot{};
}

}  // namespace morvent::core
