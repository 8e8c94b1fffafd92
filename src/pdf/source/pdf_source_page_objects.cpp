/*
 * Looks up a page's records by id and tells whether two indexes describe the same page.
 */
#include "pdf/source/pdf_source_page_objects.h"

namespace morvent::base {

const PdfSourceObjectRecord* PdfSourcePageObjects::find_record(std::uint32_t source_id) const {
  // With 3 records, ids 1 to 3 map to slots 0 to 2, and 4 gives null.
  if (source_id == 0 || source_id > records.size()) return nullptr;
  return &records[source_id - 1];
}

bool PdfSourcePageObjects::matches_page(const PdfSourcePageObjects& other) const {
  return valid && other.valid && fingerprint == other.fingerprint && page_signature != 0 &&
         page_signature == other.page_signature && page_object_number == other.page_object_number &&
         records.size() == other.records.size();
}

}  // namespace morvent::base
