#include "analysis/tables/table_rules_route.h"

#include "analysis/tables/table_route.h"
#include "model/vel_logger.h"

namespace morvent::utils {

// The ruled and borderless recognizers are not built yet: no grid, so the parser keeps the
// region's text as page text.
std::pair<int, nimbel::common::TableObject> recognize_by_rules(const cv::Mat& /*crop*/,
                                                               const nimbel::common::Object& object,
                                                               const std::vector<nimbel::common::TextSpan>& /*spans*/,
                                                               const std::vector<nimbel::common::PathObject>* /*paths*/) {
  log_format(kLogDebug, "Rules-route table recognizers are not built yet; table {} gets no grid.", object.num);
  return {kTableEmpty, TableRoute::fresh_table(object.rect)};
}

}  // namespace morvent::utils
