#pragma once

#include <vector>

#include "model/annotation_shapes.h"
#include "model/enums.h"
#include "model/image_object.h"
#include "model/path_records.h"
#include "model/table_object.h"
#include "model/text_model.h"

namespace morvent::utils {

// Moves the entries whose box centre lies in `rect` (edges included) to the end of
// `table_list`, except those covering the whole table. Instances exist for Fill and Hyperlink.
template <typename T>
void move_annot_to_table(std::vector<T>& page_list, std::vector<T>& table_list, const nimbel::common::Rect& rect);

// Fills already recognised tables from a page's content.
class TableFilling {
 public:
  // For each table in order: the unrotated spans on it, its images, fills, links and strokes
  // leave the page's lists; each cell gets one paragraph per visual row of its spans, styled by
  // the line paths of `path_groups` and the table's shapes; spans no cell takes are dropped.
  // `format` is not read.
  static void move_data_to_table_object(nimbel::common::ConvertType format, std::vector<nimbel::common::TextSpan>& spans,
                                        std::vector<nimbel::common::ImageObject>& images,
                                        std::vector<nimbel::common::Fill>& fills,
                                        std::vector<nimbel::common::Stroke>& strokes,
                                        std::vector<nimbel::common::Hyperlink>& links,
                                        std::vector<nimbel::common::TableObject>* tables,
                                        const std::vector<nimbel::common::PathGroup>& path_groups);
};

}  // namespace morvent::utils
