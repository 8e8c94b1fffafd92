#pragma once

#include "pdf/engine/pdfium_api.h"
#include "pdf/images/image_like.h"
#include "pdf/images/source_raster_key.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace morvent::base {

// What the source raster cache key of an image record rendered at its own resolution is made of,
// read from the engine: the raw stream bytes with the image's filters, size, bits per pixel and
// colour space family; the object's own and holder matrices; the fill colour (a stencil mask
// paints with it) and transparency; the clip paths and transparency of the object and its
// enclosing forms; the page's size and group state.
struct SourceRasterReading {
  std::vector<std::uint8_t> stream;  // raw bytes followed by the filter names
  std::array<std::uint32_t, 4> descriptors{};  // width, height, bits per pixel, colour space
  std::vector<std::uint8_t> surroundings;  // clip points and paint of the object and its forms
  SourceRasterPlacement placement;  // its two identities not yet set
};

// The reading of an image record; nothing for a record that is no image object, whose metadata
// cannot be read, whose colour space may differ between pages (such an image is never cached)
// or whose stream has no raw bytes. Call under the engine lock.
std::optional<SourceRasterReading> read_source_raster_facts(engine::FPDF_PAGE page, const ImageLike& like);

// The cache key of a reading, its stream and surroundings hashed into their identities; nothing
// for records that may not be cached. Needs no engine.
std::optional<SourceRasterKey> source_raster_key_of(const SourceRasterReading& reading);

}  // namespace morvent::base
