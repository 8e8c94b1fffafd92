#pragma once

#include "model/list_object.h"

namespace morvent::core {

// The Word level's marker run printed like the item text's run `style`: fonts (a "Symbol"
// bullet becomes "Arial"), emphasis, size, hint and colour, no extra spacing, and the run's
// horizontal scale for a numbered level unless `keep_natural_scale`. The East Asian font comes
// from `east_asia_source` (may be null), a span holding East Asian text. Marks the level as
// carrying a marker run of its own.
void apply_docx_list_marker_run_style(const nimbel::common::Style& style, nimbel::common::LevelNumFmt num_fmt,
                                      nimbel::common::ListLevelStyle& level, bool keep_natural_scale,
                                      const nimbel::common::Style* east_asia_source);

}  // namespace morvent::core
