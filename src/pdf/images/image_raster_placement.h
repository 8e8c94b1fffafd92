#pragma once

#include "pdf/engine/pdfium_api.h"
#include "pdf/images/image_like.h"
#include "pdf/images/source_raster_key.h"

#include <optional>

namespace morvent::base {

// The source raster cache key of an image record rendered at its own resolution, read from the
// engine: the raw stream bytes with the image's filters, size, bits per pixel and colour space
// family; the object's own and holder matrices; the fill colour (a stencil mask paints with it)
// and transparency; the clip paths and transparency of the object and its enclosing forms; the
// page's size and group state. Nothing for records that may not be cached. Call under the
// engine lock.
std::optional<SourceRasterKey> source_raster_key_of(engine::FPDF_PAGE page, const ImageLike& like);

}  // namespace morvent::base
