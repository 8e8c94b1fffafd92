/*
 * Looks up a collected object in the page object index by its engine handle and copies the source
 * id, match state and paint order into the record. A lookup that fails at either step sets one
 * flag and returns, leaving the match state and paint orders as they were.
 */
#include "pdf/images/image_source_link.h"

#include "pdf/source/pdf_page_object_index.h"

namespace morvent::base {
namespace {

PdfSourceObjectType expected_record_type(ImageLikeKind kind) {
  switch (kind) {
    case ImageLikeKind::kImage:
      return PdfSourceObjectType::kImage;
    case ImageLikeKind::kShading:
      return PdfSourceObjectType::kShading;
    case ImageLikeKind::kAdvancedPath:
      return PdfSourceObjectType::kPath;
    case ImageLikeKind::kFormGroup:
      return PdfSourceObjectType::kForm;
  }
  return PdfSourceObjectType::kPath;
}

}  // namespace

void link_to_index(ImageLike& like, const PdfPageObjectIndex* index) {
  if (index == nullptr) return;
  like.source_id = index->find_source_id(like.object);
  if (like.source_id == 0) {
    like.source_flags |= kSourceFlagNoId;
    return;
  }
  const PdfSourceObjectRecord* record = index->find_record(like.source_id);
  if (record == nullptr || record->type != expected_record_type(like.kind)) {
    // The id found above stays in the record even though its source record is missing or of
    // another type.
    like.source_flags |= kSourceFlagRecordMismatch;
    return;
  }
  like.record_matched = true;
  like.first_paint_order = record->first_paint_order;
  like.last_paint_order = record->last_paint_order;
  // A range is usable only with both ends known and not reversed; 5 to 5 passes.
  like.paint_order_valid = like.first_paint_order != kNoPaintOrder &&
                           like.last_paint_order != kNoPaintOrder &&
                           like.first_paint_order <= like.last_paint_order;
}

}  // namespace morvent::base
