#pragma once

#include <utility>
#include <vector>

#include <opencv2/core.hpp>

#include "model/object.h"
#include "model/path_records.h"
#include "model/table_object.h"
#include "model/text_model.h"

namespace morvent::utils {

// The rules route of table recognition on the crop of the object's region (one pixel per
// point): a result code of TableRoute and the table.
std::pair<int, nimbel::common::TableObject> recognize_by_rules(const cv::Mat& crop, const nimbel::common::Object& object,
                                                               const std::vector<nimbel::common::TextSpan>& spans,
                                                               const std::vector<nimbel::common::PathObject>* paths);

}  // namespace morvent::utils
