/*
 * Reads the first frame of a GIF with stb_image and writes single-frame GIFs with giflib, whose
 * functions are looked up at run time on the first write. Writing splits the matrix into colour
 * planes, builds a palette with one index per pixel, then emits screen descriptor, image
 * descriptor and rows in the order the format demands. The palette is exact when the colours fit
 * and quantised otherwise. The encoder table is shared by the process and is either full or empty.
 */
#include "utils/gif_codec.h"

#include <gif_lib.h>  // types and signatures only
#include <stb_image.h>

#include <opencv2/imgproc.hpp>

#include <climits>
#include <filesystem>
#include <memory>
#include <unordered_map>

#include "utils/process_library.h"

namespace morvent::utils {
namespace {

constexpr long long kMaxGifPixels = 100000000;
// The number of colours a one-byte pixel index can address.
constexpr int kPaletteSize = 256;

struct StbPixelsDeleter {
  void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
};

// The encoder's functions. The library is loaded on the first GIF written: other outputs never
// need it.
struct EncoderFunctions {
  decltype(&EGifOpenFileName) open_file = nullptr;
  decltype(&EGifCloseFile) close_file = nullptr;
  decltype(&EGifSetGifVersion) set_version = nullptr;
  decltype(&EGifPutScreenDesc) put_screen = nullptr;
  decltype(&EGifPutImageDesc) put_image = nullptr;
  decltype(&EGifPutLine) put_line = nullptr;
  decltype(&GifQuantizeBuffer) quantize = nullptr;
  decltype(&GifMakeMapObject) make_map = nullptr;
  decltype(&GifFreeMapObject) free_map = nullptr;
  bool complete() const {
    return open_file && close_file && set_version && put_screen && put_image && put_line && quantize &&
           make_map && free_map;
  }
};

EncoderFunctions load_encoder() {
  void* library = open_process_library(MORVENT_GIF_SONAME, "GIF encoder");
  if (library == nullptr) return {};
  EncoderFunctions f;
  resolve_library_function(library, "EGifOpenFileName", f.open_file);
  resolve_library_function(library, "EGifCloseFile", f.close_file);
  resolve_library_function(library, "EGifSetGifVersion", f.set_version);
  resolve_library_function(library, "EGifPutScreenDesc", f.put_screen);
  resolve_library_function(library, "EGifPutImageDesc", f.put_image);
  resolve_library_function(library, "EGifPutLine", f.put_line);
  resolve_library_function(library, "GifQuantizeBuffer", f.quantize);
  resolve_library_function(library, "GifMakeMapObject", f.make_map);
  resolve_library_function(library, "GifFreeMapObject", f.free_map);
  if (!f.complete()) {
    log_missing_library_function(MORVENT_GIF_SONAME, "GIF encoder");
    return {};
  }
  return f;
}

const EncoderFunctions& encoder() {
  // Loaded once; a failed load stays as an empty table, and later writes fail without another try.
  static const EncoderFunctions functions = load_encoder();
  return functions;
}

struct GifWriterCloser {
  // Covers an exception during writing; the normal path releases the pointer and closes the file
  // itself to see the result.
  void operator()(GifFileType* gif) const { encoder().close_file(gif, nullptr); }
};

// The red, green and blue planes of a 1-, 3- or 4-channel matrix (alpha is dropped).
std::vector<cv::Mat> rgb_planes(const cv::Mat& matrix) {
  // Indexed by channel count. Entries 0 and 2 are fillers that write_frame's channel check keeps
  // out of reach.
  static constexpr int kToRgb[] = {0, cv::COLOR_GRAY2RGB, 0, cv::COLOR_BGR2RGB, cv::COLOR_BGRA2RGB};
  cv::Mat rgb;
  cv::cvtColor(matrix, rgb, kToRgb[matrix.channels()]);
  std::vector<cv::Mat> planes;
  // The split planes are freshly allocated without row padding, so pixel (x, y) is at data[y *
  // width + x], as the palette code and the quantiser expect.
  cv::split(rgb, planes);
  return planes;
}

// The palette of an image of at most 256 colours, each kept exactly; false for more colours.
bool exact_palette(const std::vector<cv::Mat>& planes, std::vector<GifColorType>& palette,
                   std::vector<GifByteType>& indices) {
  std::unordered_map<uint32_t, GifByteType> index_of;
  for (size_t i = 0; i < indices.size(); ++i) {
    const GifColorType color{planes[0].data[i], planes[1].data[i], planes[2].data[i]};
    // Packs the colour into 24 bits: red 255, green 128, blue 0 gives 0xFF8000.
    const uint32_t key = uint32_t{color.Red} << 16 | uint32_t{color.Green} << 8 | color.Blue;
    // The size is read before the insertion, so colours are numbered from 0 by first appearance
    // and the 256th gets 255. A 257th would wrap to 0, but the next line returns before that index
    // is used.
    auto [entry, added] = index_of.try_emplace(key, static_cast<GifByteType>(index_of.size()));
    if (added && index_of.size() > kPaletteSize) return false;
    if (added) palette[entry->second] = color;
    indices[i] = entry->second;
  }
  return true;
}

// One image descriptor and its palette-indexed pixels after the GIF89a header; images of more
// than 256 colours are quantised.
bool write_image(const EncoderFunctions& f, GifFileType* gif, const cv::Mat& matrix) {
  const std::vector<cv::Mat> planes = rgb_planes(matrix);
  const int width = matrix.cols;
  const int height = matrix.rows;
  int palette_size = kPaletteSize;
  std::vector<GifColorType> palette(kPaletteSize);
  std::vector<GifByteType> indices(static_cast<size_t>(width) * height);
  // The quantiser runs only when the exact palette overflowed, and overwrites the partial palette
  // and indices left by that attempt.
  if (!exact_palette(planes, palette, indices) &&
      f.quantize(width, height, &palette_size, planes[0].data, planes[1].data, planes[2].data,
                        indices.data(), palette.data()) == GIF_ERROR) {
    return false;
  }
  // All 256 entries are passed however few are used, since giflib accepts only power-of-two map
  // sizes; unused entries stay black. giflib copies the map into the screen descriptor, so this
  // one is still ours to free.
  std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> map(f.make_map(kPaletteSize, palette.data()),
                                                                 f.free_map);
  if (map == nullptr) return false;
  // Must precede put_screen, which writes the file header with the version in it.
  f.set_version(gif, true);
  if (f.put_screen(gif, width, height, 8, 0, map.get()) == GIF_ERROR) return false;
  // No colour map of its own, so the frame uses the screen's; not interlaced, so rows follow from
  // top to bottom.
  if (f.put_image(gif, 0, 0, width, height, false, nullptr) == GIF_ERROR) return false;
  for (int row = 0; row < height; ++row) {
    if (f.put_line(gif, indices.data() + static_cast<size_t>(row) * width, width) == GIF_ERROR) return false;
  }
  return true;
}

}  // namespace

cv::Mat GifCodec::decode_first_frame(const std::vector<unsigned char>& bytes, GifReadFailure& failure) {
  failure = {};
  // stb_image takes the length as an int.
  const int size = bytes.size() > INT_MAX ? INT_MAX : static_cast<int>(bytes.size());
  int width = 0, height = 0, components = 0;
  const bool header = stbi_info_from_memory(bytes.data(), size, &width, &height, &components) != 0;
  // Dividing gives the same answer as comparing the product: at height 30000 the quotient is 3333,
  // so width 3333 (99,990,000 pixels) passes and 3334 (100,020,000) fails. The size is checked
  // before any pixels are decoded.
  if (!header || width <= 0 || height <= 0 || width > kMaxGifPixels / height) {
    failure = {header ? width : 0, header ? height : 0, true,
               header ? "image too large" : stbi_failure_reason()};
    return {};
  }
  std::unique_ptr<unsigned char, StbPixelsDeleter> rgba(
      stbi_load_from_memory(bytes.data(), size, &width, &height, &components, 4));
  if (rgba == nullptr) {
    failure = {width, height, false, stbi_failure_reason()};
    return {};
  }
  cv::Mat bgra;
  // The inner matrix only borrows stb_image's buffer; the conversion writes to memory owned by
  // `bgra`, which outlives it.
  cv::cvtColor(cv::Mat(height, width, CV_8UC4, rgba.get()), bgra, cv::COLOR_RGBA2BGRA);
  return bgra;
}

bool GifCodec::write_frame(const std::string& path, const cv::Mat& matrix) {
  const int channels = matrix.channels();
  // Refused before encoder() is called, so an unsupported matrix does not load the library. The
  // palette code reads one byte per sample, hence the depth check.
  if (matrix.empty() || matrix.depth() != CV_8U || (channels != 1 && channels != 3 && channels != 4)) return false;
  const EncoderFunctions& f = encoder();
  if (!f.complete()) return false;
  int error = 0;
  // The false argument lets giflib overwrite an existing file.
  std::unique_ptr<GifFileType, GifWriterCloser> gif(f.open_file(path.c_str(), false, &error));
  if (gif == nullptr) return false;
  // The result is kept rather than returned at once, because the file must be closed before it can
  // be removed.
  const bool written = write_image(f, gif.get(), matrix);
  // Closing writes the trailer; its failure fails the file too.
  const bool closed = f.close_file(gif.release(), &error) == GIF_OK;
  if (written && closed) return true;
  // With an error code the removal does not throw; its outcome doesn't matter, as the write has
  // already failed.
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return false;
}

}  // namespace morvent::utils
