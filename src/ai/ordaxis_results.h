#pragma once

#include <vector>

#include <opencv2/core.hpp>

#include "model/object.h"
#include "model/table_object.h"
#include "morvent/ordaxis_records.h"

namespace morvent::model {

// Appends one object per detection scored 0.45 or more, numbered by its index in `results`;
// a label that names no object type gives a paragraph.
void OXDetResultAppendToObjects(const ox_detection* results, int count,
                                std::vector<nimbel::common::Object>& out);
// The table of one recognition record, its cells and ruling lines shifted by the table's
// position; an empty table when a count of the record is negative or beyond reason (logged).
nimbel::common::TableObject OXTableResultToTableObject(const ox_table* table);
// Fills `out` (zeroed by the caller) with a malloc'd copy of an 8-bit matrix of 1 to 4
// channels, which the AI library's image release frees; other matrices give 0 channels and no
// pixels, an empty one leaves `out` as it is.
void mat_to_ox_image(const cv::Mat& image, ox_image* out);
// A record over the pixels of a packed 8-bit matrix of 1, 3 or 4 channels, for a library call
// that only reads them while it runs; never released. An empty record (no pixels) for any other
// matrix.
ox_image ox_image_view(const cv::Mat& image);

}  // namespace morvent::model
