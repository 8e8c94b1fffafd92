/*
 * Reads from PDFium what decides how an image object renders and turns it into a cache key in two
 * stages. read_source_raster_facts makes the engine calls and returns plain copied data, giving up
 * early on images that are not to be cached; source_raster_key_of then hashes that data without
 * touching the engine. Between the two stages the identities in the placement are unset.
 */
#include "pdf/images/image_raster_placement.h"

#include "pdf/engine/engine_objects.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/images/engine_page_size.h"

#include <cstring>
#include <vector>

namespace morvent::base {
namespace {

// Raw streams larger than this are not hashed, and their images not cached.
constexpr unsigned long kMaxHashedStreamBytes = 256ul << 20;

void append_bytes(std::vector<std::uint8_t>& out, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out.insert(out.end(), bytes, bytes + size);
}

template <typename T>
void append_value(std::vector<std::uint8_t>& out, const T& value) {
  append_bytes(out, &value, sizeof value);
}

// The raw stream bytes followed by the filter names; empty when there are none.
std::vector<std::uint8_t> stream_bytes(const engine::PdfiumApi* api, engine::FPDF_PAGEOBJECT image) {
  std::vector<std::uint8_t> bytes;
  // Called with no buffer first to learn the size, then again to fill one of exactly that size.
  const unsigned long size = api->FPDFImageObj_GetImageDataRaw(image, nullptr, 0);
  if (size == 0 || size > kMaxHashedStreamBytes) return bytes;
  bytes.resize(size);
  // A different count on the second call discards the bytes, so a partly filled buffer is not
  // hashed.
  if (api->FPDFImageObj_GetImageDataRaw(image, bytes.data(), size) != size) return {};
  const int filters = api->FPDFImageObj_GetImageFilterCount(image);
  for (int i = 0; i < filters; ++i) {
    char name[64] = {};
    const unsigned long length = api->FPDFImageObj_GetImageFilter(image, i, name, sizeof name);
    // PDFium's length includes the closing zero, which keeps names apart: FlateDecode adds 12
    // bytes. A name too long for the buffer adds nothing.
    append_bytes(bytes, name, length <= sizeof name ? length : 0);
  }
  return bytes;
}

void append_clip_points(const engine::PdfiumApi* api, engine::FPDF_PAGEOBJECT object,
                        std::vector<std::uint8_t>& out) {
  engine::FPDF_CLIPPATH clip = api->FPDFPageObj_GetClipPath(object);
  if (clip == nullptr) return;
  const int paths = api->FPDFClipPath_CountPaths(clip);
  for (int p = 0; p < paths; ++p) {
    // The path number separates the paths, so two paths of two points do not serialise like one
    // path of four.
    append_value(out, p);
    const int segments = api->FPDFClipPath_CountPathSegments(clip, p);
    for (int s = 0; s < segments; ++s) {
      float x = 0, y = 0;
      api->FPDFPathSegment_GetPoint(api->FPDFClipPath_GetPathSegment(clip, p, s), &x, &y);
      append_value(out, x);
      append_value(out, y);
    }
  }
}

struct Paint {
  std::uint32_t argb = 0;
  bool transparent = false;
};

Paint paint_of(const engine::PdfiumApi* api, engine::FPDF_PAGEOBJECT object) {
  // These values, opaque black, stand when the call writes nothing.
  unsigned int r = 0, g = 0, b = 0, a = 255;
  api->FPDFPageObj_GetFillColor(object, &r, &g, &b, &a);
  // Packed from the top byte down as alpha, red, green, blue: 255, 255, 128, 0 gives 0xFFFF8000.
  return {(a & 0xFFu) << 24 | (r & 0xFFu) << 16 | (g & 0xFFu) << 8 | (b & 0xFFu),
          api->FPDFPageObj_HasTransparency(object) != 0};
}

// The clip paths and paint of the object and of each enclosing form, serialised: everything
// around the object that the rendering applies.
std::vector<std::uint8_t> surroundings_of(const engine::PdfiumApi* api, const ImageLike& like) {
  std::vector<std::uint8_t> bytes;
  append_clip_points(api, like.object, bytes);
  for (engine::FPDF_PAGEOBJECT form : like.ancestor_forms) {
    const Paint paint = paint_of(api, form);
    // The two fields go in one by one because appending the whole Paint would also put its padding
    // bytes, which have no fixed value, into the hash.
    append_value(bytes, paint.argb);
    append_value(bytes, paint.transparent);
    append_clip_points(api, form, bytes);
  }
  return bytes;
}

}  // namespace

std::optional<SourceRasterReading> read_source_raster_facts(engine::FPDF_PAGE page, const ImageLike& like) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  // The kind is checked on the record and the type on the engine object, since the image calls
  // below need a real image object.
  if (page == nullptr || like.object == nullptr || like.kind != ImageLikeKind::kImage ||
      api->FPDFPageObj_GetType(like.object) != engine::kFpdfPageObjImage) {
    return std::nullopt;
  }
  engine::FPDF_IMAGEOBJ_METADATA metadata{};
  if (!api->FPDFImageObj_GetImageMetadata(like.object, page, &metadata)) return std::nullopt;
  // Only the family of the colour space is known; families beyond the device ones may be
  // defined by the page's resources and differ between pages, so such an image is never cached
  // and its stream is not read. A stencil mask (no colour space, one bit) paints the fill
  // colour, which is in the key.
  const bool device_family = metadata.colorspace == engine::kFpdfColorspaceDeviceGray ||
                             metadata.colorspace == engine::kFpdfColorspaceDeviceRgb ||
                             metadata.colorspace == engine::kFpdfColorspaceDeviceCmyk;
  const bool stencil = metadata.colorspace == engine::kFpdfColorspaceUnknown &&
                       metadata.bits_per_pixel == 1;
  if (!device_family && !stencil) return std::nullopt;
  SourceRasterReading reading;
  reading.stream = stream_bytes(api, like.object);
  // An empty stream covers a missing one, one above the size limit and a failed read alike.
  if (reading.stream.empty()) return std::nullopt;
  reading.descriptors = {metadata.width, metadata.height, metadata.bits_per_pixel,
                         static_cast<std::uint32_t>(metadata.colorspace)};
  const engine::FS_MATRIX own =
      engine::object_matrix(like.object).value_or(engine::kIdentityMatrix);
  const Paint paint = paint_of(api, like.object);
  const PageSize size = engine_page_size(page);

  SourceRasterPlacement& placement = reading.placement;
  placement.pixel_width = like.pixel_width;
  placement.pixel_height = like.pixel_height;
  placement.clipped_rect = like.rect;
  // Only the four linear terms of either matrix are kept; where the image lands on the page shows
  // in clipped_rect.
  placement.holder_matrix = {static_cast<float>(like.matrix.a), static_cast<float>(like.matrix.b),
                             static_cast<float>(like.matrix.c), static_cast<float>(like.matrix.d)};
  placement.object_matrix = {own.a, own.b, own.c, own.d};
  placement.page_width = size.width;
  placement.page_height = size.height;
  placement.page_is_group = api->FPDFPage_HasTransparency(page) != 0;
  placement.stencil_fill_argb = paint.argb;
  // Alpha as a fraction: 128 becomes about 0.502.
  placement.fill_alpha = static_cast<float>(paint.argb >> 24) / 255.0f;
  placement.soft_mask = paint.transparent;
  reading.surroundings = surroundings_of(api, like);
  return reading;
}

std::optional<SourceRasterKey> source_raster_key_of(const SourceRasterReading& reading) {
  SourceRasterPlacement placement = reading.placement;
  placement.stream_identity = content_identity(reading.stream, reading.descriptors);
  // Each enclosing form adds bytes, so the surroundings are empty just for an object with no form
  // and no clip path, which gets identity 0.
  placement.clip_identity = reading.surroundings.empty() ? 0 : content_identity(reading.surroundings);
  return make_source_raster_key(placement);
}

}  // namespace morvent::base
