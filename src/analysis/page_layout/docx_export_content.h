#pragma once

#include "model/page.h"

namespace morvent::core {

// True when a section of the page is a single flow column (exactly one column whose objects, at
// least one, all carry a text, list or contents payload): the export content of such a section
// is rewritten before the Word body is written, so its objects are not yet what the body holds.
// The margin line-number and short hanging sections are not recognised by this tree.
bool docx_page_requires_flow_materialization(const nimbel::common::Page& page);

}  // namespace morvent::core
