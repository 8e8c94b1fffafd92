#pragma once

#include "model/page.h"

namespace morvent::utils {

// DOCX, before page layout: one-line captions under a picture that share a visual line become
// one paragraph, their gaps kept as tabs. The pass starts again after each merge, at most once
// per top-level object (every merge takes one off the page): with n objects, a anchors and c
// candidates that is at most n rounds of O(a^2 + c^2) each.
void merge_docx_same_line_image_labels_before_layout(nimbel::common::Page& page);

}  // namespace morvent::utils
