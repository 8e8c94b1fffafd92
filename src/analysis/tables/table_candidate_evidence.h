#pragma once

#include <vector>

#include "model/path_records.h"
#include "model/table_object.h"
#include "model/text_model.h"

namespace morvent::utils {

// Every span whose box centre lies in the table's box lies in some cell (edges included).
bool spans_lie_in_cells(const nimbel::common::TableObject& table, const std::vector<nimbel::common::TextSpan>& spans);
// One 1 x 1 cell per grid slot and nothing else.
bool is_simple_grid(const nimbel::common::TableObject& table);
// Vertical rules of the paths that run through most of the object's height, spread over most of
// its width: their count minus 1, or 0.
int vertical_rule_count(const nimbel::common::Rect& rect, const std::vector<nimbel::common::PathObject>* paths);
// Some ruled cell holds more than two stream columns of at least three rows of word boxes.
bool has_nested_split(const nimbel::common::TableObject& ruled, const nimbel::common::TableObject& stream,
                      const std::vector<nimbel::common::Rect>& word_rects);

}  // namespace morvent::utils
