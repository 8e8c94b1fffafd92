#pragma once

#include <cstdint>
#include <optional>

#include "docx/drawing/path_group_mapping.h"
#include "docx/evidence/source_output_ownership.h"
#include "model/page.h"

namespace morvent::base {
class PdfSourcePageObjects;
}  // namespace morvent::base

// A path group that cannot be a Word drawing, shown by an image of the page that already shows
// it, or by a picture of its paths.
namespace morvent::conversion::docx {

// The group rasterised at `bounds` (when valid) for kinds 1 and 3, in the plane of `behind_text`,
// at `z_order` (0: from its layer index and `z_base`), registered as a path-group picture in
// `state` (may be null); without pixels when nothing was drawn. None for another kind, or when a
// valid state cannot register the output.
std::optional<nimbel::common::ImageObject> make_path_group_fallback_image(
    const nimbel::common::PathGroup& group, SourcePageOutputOwnershipState* state, std::int32_t z_base,
    const nimbel::common::Rect& bounds, VisualFallbackKind kind, bool behind_text, std::int32_t z_order);

// The smallest image of the page, at most 0.3 of the page's area and covering at least 0.9 of
// `bounds`, that shows the group's paths: a grouped picture of them with pixels, or the picture
// of an isolated form that encloses every one of them; null when none does.
nimbel::common::ImageObject* find_image_showing_path_group(nimbel::common::Page& page,
                                                           const nimbel::common::PathGroup& group,
                                                           const nimbel::common::Rect& bounds,
                                                           const base::PdfSourcePageObjects* index);

// True when the group is shown: an image of the page that shows it took over its sources, or its
// picture was appended to the page's images (an empty picture is not appended).
bool append_path_group_fallback_image(nimbel::common::Page& page, const nimbel::common::PathGroup& group,
                                      SourcePageOutputOwnershipState* state, std::int32_t z_base,
                                      const nimbel::common::Rect& bounds, VisualFallbackKind kind,
                                      const base::PdfSourcePageObjects* index, bool behind_text, std::int32_t z_order);

}  // namespace morvent::conversion::docx
