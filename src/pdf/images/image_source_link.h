#pragma once

#include "pdf/images/image_like.h"

namespace morvent::base {

class PdfPageObjectIndex;

// Links the record to its source in the page object index: its source id, whether a record of
// the expected type exists (flags 1 and 2 otherwise) and that record's paint-order range. No
// index leaves the record unlinked (id 0, no flags, not matched).
void link_to_index(ImageLike& like, const PdfPageObjectIndex* index);

}  // namespace morvent::base
