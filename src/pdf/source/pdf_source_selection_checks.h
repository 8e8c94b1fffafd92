#pragma once

#include "pdf/source/pdf_source_object_record.h"
#include "pdf/source/pdf_source_page_objects.h"

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace morvent::base {

// Whether a selection of source objects can be drawn on its own: each check gives the reason
// it refuses, or nothing.
class PdfSourceSelectionChecks {
 public:
  // Every selected record has a paint order and every record painted between the first and
  // the last selected one is selected too.
  static std::optional<const char*> validate_contiguous_selection(
      const PdfSourcePageObjects& index, const std::set<std::uint32_t>& ids);
  // Soft masks, blend modes, patterns, text clips and overprint of the object itself.
  static std::optional<const char*> validate_leaf_graphics_state(
      const PdfSourceObjectRecord& record);
  // The enclosing forms: none may mix the object with what lies outside the selection. Adds
  // their ids to `ancestors`.
  static std::optional<const char*> collect_ancestor_forms(const PdfSourceObjectRecord& record,
                                                           const PdfSourcePageObjects& index,
                                                           const std::set<std::uint32_t>& ids,
                                                           std::set<std::uint32_t>& ancestors);
};

// A pixel rectangle: origin and size.
struct PixelBounds {
  std::int32_t x = 0, y = 0, width = 0, height = 0;
};
// The box at `scale`, widened outward to whole pixels; nothing when it is not finite, out of
// 32-bit range or empty.
std::optional<PixelBounds> calculate_pixel_bounds(const PdfSourceObjectBBox& box, double scale);

}  // namespace morvent::base
