// The page's text into page objects, in the extraction loop once its layout objects are known.
#include <utility>

#include "analysis/object_union/object_union.h"
#include "api/converter.h"
#include "pdf/paths/path_source_reasons.h"

namespace morvent::common {

void Converter::unite_page_objects(nimbel::common::Page& page,
                                   std::vector<base::PathSourceConsumptionEvent>* events) {
  // No layout analysis runs yet: every span is loose text.
  std::vector<nimbel::common::Object> objects;
  core::PathConsumedCallback record;
  if (events != nullptr) {
    record = [events](const nimbel::common::PathObject& path, base::PathConsumptionReason reason) {
      events->push_back({path.source_object_id, path.source_fragment_index, path.source_fragment_count,
                         static_cast<std::uint8_t>(path.has_composite_provenance), reason});
    };
  }
  core::ObjectUnion::object_union(objects, convert_type, options, page, ai_table_run, ai_table_result,
                                  get_temporary_path(), record);
  page_layout_objects.push_back(std::move(objects));
}

}  // namespace morvent::common
