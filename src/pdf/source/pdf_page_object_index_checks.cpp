/*
 * Checks that an index's records form a well-ordered tree, and adds up the memory they hold. The
 * check runs twice over the records: forwards for ids, parent links and the paint orders of
 * non-form records, then backwards to compare each form's stored range with its descendants. The
 * first pass has to succeed before the second, which uses parent ids as array positions unchecked.
 */
#include "pdf/source/pdf_page_object_index.h"

#include <algorithm>

namespace morvent::base {
namespace {

// Paint-order extent of the non-form records below (or at) one record.
struct LeafExtent {
  std::uint32_t minimum = kNoSourcePaintOrder;
  std::uint32_t maximum = kNoSourcePaintOrder;
  std::uint32_t count = 0;
};

bool parent_link_holds(const std::vector<PdfSourceObjectRecord>& records,
                       const PdfSourceObjectRecord& record) {
  // A top-level record has a one-element path. A child extends its parent's path by one index: {2,
  // 0} needs a form at {2}.
  if (record.parent_id == 0) return record.index_path.size() == 1;
  // Parents precede their children, which also keeps the lookup below inside the array.
  if (record.parent_id >= record.source_id) return false;
  const PdfSourceObjectRecord& parent = records[record.parent_id - 1];
  return parent.type == PdfSourceObjectType::kForm &&
         parent.index_path.size() + 1 == record.index_path.size() &&
         std::equal(parent.index_path.begin(), parent.index_path.end(), record.index_path.begin());
}

}  // namespace

bool PdfPageObjectIndex::validate_paint_order() const {
  std::vector<LeafExtent> extents(records.size());
  std::uint32_t next_paint_order = 0;
  for (std::size_t k = 0; k < records.size(); ++k) {
    const PdfSourceObjectRecord& record = records[k];
    if (record.source_id != k + 1 || record.index_path.empty() || !parent_link_holds(records, record)) {
      return false;
    }
    if (record.type == PdfSourceObjectType::kForm) {
      if (record.paint_order != kNoSourcePaintOrder) return false;
      continue;
    }
    if (record.paint_order != next_paint_order || record.first_paint_order != next_paint_order ||
        record.last_paint_order != next_paint_order) {
      return false;
    }
    extents[k] = {next_paint_order, next_paint_order, 1};
    ++next_paint_order;
  }
  // Going backwards, all children have been folded into a form before it is compared. A form
  // holding orders 0 and 2 fails: its span is 3 but its count is 2.
  for (std::size_t k = records.size(); k-- > 0;) {
    const PdfSourceObjectRecord& record = records[k];
    const LeafExtent& extent = extents[k];
    if (record.type == PdfSourceObjectType::kForm &&
        (record.first_paint_order != extent.minimum || record.last_paint_order != extent.maximum ||
         (extent.count != 0 && extent.maximum - extent.minimum + 1 != extent.count))) {
      return false;
    }
    if (record.parent_id == 0 || extent.count == 0) continue;
    LeafExtent& parent = extents[record.parent_id - 1];
    parent.minimum = std::min(parent.minimum, extent.minimum);
    // The sentinel marks a range still empty, so it must not enter the max.
    parent.maximum = parent.maximum == kNoSourcePaintOrder ? extent.maximum
                                                           : std::max(parent.maximum, extent.maximum);
    parent.count += extent.count;
  }
  return true;
}

std::size_t PdfPageObjectIndex::estimated_storage_bytes() const {
  std::size_t bytes = sizeof(*this) + records.capacity() * sizeof(PdfSourceObjectRecord);
  for (const PdfSourceObjectRecord& record : records) {
    bytes += record.index_path.capacity() * sizeof(std::uint32_t) +
             record.resource_name.capacity() + record.fingerprint.resource_name.capacity();
  }
  return bytes;
}

}  // namespace morvent::base
