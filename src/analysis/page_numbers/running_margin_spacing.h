#pragma once

#include <vector>

#include "model/page.h"

namespace morvent::conversion::common {

// OCR running headers and footers that repeat the same words on several pages get the word
// spacing most of them share: header lines and footer lines are grouped apart by their text
// without spaces, and when one spacing pattern is the most common (at least twice, no tie), every
// other member of the group is re-spaced to it.
void normalize_ocr_running_margin_text(std::vector<nimbel::common::Page>& pages);

}  // namespace morvent::conversion::common
