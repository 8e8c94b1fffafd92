#pragma once

#include <vector>

#include "model/object.h"
#include "model/text_model.h"

namespace morvent::core {

// A paragraph object that holds nothing but one list marker ("•", "–", "1.", "a)") joins the
// text object that continues its row (the one holding it, else the nearest one starting at most
// 36 pt right of it), so that marker and item text reach the list parser as one line.
void join_list_marker_objects(std::vector<nimbel::common::Object>& objects,
                              const std::vector<nimbel::common::TextSpan>& spans);

}  // namespace morvent::core
