/*
 * Converts between the caller's records and Leptonica images, and builds reading, decoding and
 * saving on those conversions. A record's rows are packed bytes, blue first; Leptonica's rows are
 * whole 32-bit words, so the loops step through the two with different strides. The record-to-pix
 * conversions do no checking themselves and rely on check_image having passed the record.
 */
#include "images.h"

#include <mutex>

#include "live_objects.h"

namespace ordaxis {

void quiet_image_library() {
  static std::once_flag once;
  std::call_once(once, [] { setMsgSeverity(L_SEVERITY_NONE); });
}

int pix_to_image(PIX* pix, ox_image* image) {
  // A failed pixRead or pixReadMem arrives here as null, since the callers pass the result on
  // unchecked.
  if (pix == nullptr) return OX_IMAGE_UNREADABLE;
  // Bringing every depth to 32 bits lets one loop serve gray, palette and colour sources.
  PixPtr colour(pixConvertTo32(pix));
  if (!colour) return OX_OUT_OF_MEMORY;
  const int width = pixGetWidth(colour.get());
  const int height = pixGetHeight(colour.get());
  auto* data = static_cast<unsigned char*>(allocate_image_pixels(std::size_t(width) * height * 3));
  if (data == nullptr) return OX_OUT_OF_MEMORY;
  const l_uint32* words = pixGetData(colour.get());
  const int words_per_line = pixGetWpl(colour.get());
  for (int y = 0; y < height; ++y) {
    const l_uint32* line = words + std::size_t(y) * words_per_line;
    unsigned char* out = data + std::size_t(y) * width * 3;
    for (int x = 0; x < width; ++x) {
      l_int32 r = 0, g = 0, b = 0;
      extractRGBValues(line[x], &r, &g, &b);
      out[3 * x] = static_cast<unsigned char>(b);
      out[3 * x + 1] = static_cast<unsigned char>(g);
      out[3 * x + 2] = static_cast<unsigned char>(r);
    }
  }
  *image = ox_image{data, 3, width, height, 0};
  return OX_OK;
}

bool too_large(int width, int height) {
  // The product is taken in 64 bits: 65536 x 65536 would overflow an int. Exactly 16384 x 16384 is
  // still accepted.
  return width <= 0 || height <= 0 || static_cast<long long>(width) * height > OX_MAX_IMAGE_PIXELS;
}

int check_image(const ox_image* image) {
  if (image == nullptr) return OX_NULL_ARGUMENT;
  // Must precede the size test, because too_large also returns true for zero or negative sides and
  // would report an empty image as OX_IMAGE_TOO_LARGE.
  if (image->data == nullptr || image->width <= 0 || image->height <= 0) return OX_EMPTY_IMAGE;
  if (image->channels != 1 && image->channels != 3 && image->channels != 4) {
    return OX_INVALID_ARGUMENT;
  }
  return too_large(image->width, image->height) ? OX_IMAGE_TOO_LARGE : OX_OK;
}

namespace {

// A `depth`-bit pix of the record's size, each pixel set by `put(line, x, bgr_pixel)`; null
// when out of memory.
template <typename Put>
PixPtr converted_pix(const ox_image& image, int depth, Put put) {
  const int channels = image.channels;
  PixPtr pix(pixCreate(image.width, image.height, depth));
  if (!pix) return nullptr;
  l_uint32* words = pixGetData(pix.get());
  const int words_per_line = pixGetWpl(pix.get());
  for (int y = 0; y < image.height; ++y) {
    // Words per line come from the pix, as rows are padded to whole words: a gray row of 5 pixels
    // takes 2 words.
    l_uint32* line = words + std::size_t(y) * words_per_line;
    const unsigned char* in = image.data + std::size_t(y) * image.width * channels;
    for (int x = 0; x < image.width; ++x) put(line, x, in + std::size_t(x) * channels);
  }
  return pix;
}

}  // namespace

PixPtr image_to_pix(const ox_image& image) {
  if (image.channels == 1) {
    return converted_pix(image, 8, [](l_uint32* line, int x, const unsigned char* p) {
      // The macro places the byte by pixel position within the 32-bit word, which on a
      // little-endian machine differs from plain byte order.
      SET_DATA_BYTE(line, x, p[0]);
    });
  }
  return converted_pix(image, 32, [](l_uint32* line, int x, const unsigned char* p) {
    // The record is blue first, so the indexes run backwards; a fourth, alpha byte is ignored.
    composeRGBPixel(p[2], p[1], p[0], &line[x]);
  });
}

PixPtr image_to_gray_pix(const ox_image& image) {
  const bool gray = image.channels == 1;
  // The weights add up to 1000 and the 500 rounds to nearest, so white stays 255 and pure red
  // gives (299 * 255 + 500) / 1000 = 76.
  return converted_pix(image, 8, [gray](l_uint32* line, int x, const unsigned char* p) {
    // ITU-R BT.601 luma of the BGR pixel, in integers.
    SET_DATA_BYTE(line, x, gray ? p[0] : (114 * p[0] + 587 * p[1] + 299 * p[2] + 500) / 1000);
  });
}

}  // namespace ordaxis

int sdk_image_create(const char* path, ox_image* image) {
  if (path == nullptr || image == nullptr) return OX_NULL_ARGUMENT;
  *image = {};
  ordaxis::quiet_image_library();
  l_int32 format = 0, width = 0, height = 0;
  // Only the header is read here, so an oversized image is refused before memory is spent on its
  // pixels.
  if (pixReadHeader(path, &format, &width, &height, nullptr, nullptr, nullptr) != 0) {
    return OX_IMAGE_UNREADABLE;
  }
  if (ordaxis::too_large(width, height)) return OX_IMAGE_TOO_LARGE;
  ordaxis::PixPtr pix(pixRead(path));
  return ordaxis::pix_to_image(pix.get(), image);
}

int sdk_image_decode(const void* bytes, int length, ox_image* image) {
  if (bytes == nullptr || image == nullptr) return OX_NULL_ARGUMENT;
  *image = {};
  if (length <= 0) return OX_EMPTY_IMAGE;
  ordaxis::quiet_image_library();
  const auto* data = static_cast<const l_uint8*>(bytes);
  l_int32 format = 0, width = 0, height = 0;
  // Same order as for a file: the size in the header is judged before the bytes are decoded.
  if (pixReadHeaderMem(data, std::size_t(length), &format, &width, &height, nullptr, nullptr,
                       nullptr) != 0) {
    return OX_IMAGE_UNREADABLE;
  }
  if (ordaxis::too_large(width, height)) return OX_IMAGE_TOO_LARGE;
  ordaxis::PixPtr pix(pixReadMem(data, std::size_t(length)));
  return ordaxis::pix_to_image(pix.get(), image);
}

int sdk_image_save(const ox_image* image, const char* path) {
  if (path == nullptr) return OX_NULL_ARGUMENT;
  if (const int status = ordaxis::check_image(image); status != OX_OK) return status;
  ordaxis::PixPtr pix = ordaxis::image_to_pix(*image);
  if (!pix) return OX_OUT_OF_MEMORY;
  // The file format follows from the extension of the path.
  return pixWriteImpliedFormat(path, pix.get(), 0, 0) == 0 ? OX_OK : OX_BAD_OUTPUT;
}

int sdk_image_release(ox_image* image) {
  if (image == nullptr) return OX_NULL_ARGUMENT;
  // Zeroing the record afterwards makes a second release harmless, as it then frees a null
  // pointer.
  ordaxis::free_image_pixels(image->data);
  *image = {};
  return OX_OK;
}
