#pragma once

#include "model/page.h"

namespace morvent::utils {

// DOCX, before page layout: one-line captions under a picture that share a visual line become
// one paragraph, their gaps kept as tabs. The pass starts again after each merge; every merge
// takes at least one object off the page, so it runs at most once per top-level object.
void merge_docx_same_line_image_labels_before_layout(nimbel::common::Page& page);

}  // namespace morvent::utils
