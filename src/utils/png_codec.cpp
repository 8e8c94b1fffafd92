/*
 * Encodes matrices of 8- or 16-bit samples to PNG and decodes PNG bytes into matrices by driving
 * libpng directly. The public functions own a handle object that frees libpng's structs at scope
 * exit, and pass the handles to helpers that arm setjmp and make the library calls; an error
 * becomes a false return, with its message kept in the handles. Output is appended to the caller's
 * vector, while input is read by moving a position through the caller's buffer. Decoding reads the
 * header, settles the matrix type and size, then reads the pixels; the EXIF check comes last
 * because that chunk may follow the image data.
 */
#include "utils/png_codec.h"

#include <png.h>
#include <zlib.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <new>

#include "model/vel_logger.h"

// libpng reports errors by longjmp: each function below that calls setjmp holds no object with
// a destructor, and every C++ object the steps use lives in a caller's frame.

namespace morvent::utils {
namespace {

constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kMessageSize = 256;
constexpr bool kLittleEndian = std::endian::native == std::endian::little;

struct PngError {
  char message[kMessageSize] = "";
};

// libpng's error callback must not return: it keeps the message for the caller's log line and
// jumps back to the running step's setjmp.
[[noreturn]] void keep_error_and_jump(png_structp png, png_const_charp message) {
  // The error pointer is the PngError given at creation. The text is copied, cut to 255 characters
  // if longer, and passed through "%s" so that a percent sign in it is not taken as a format.
  std::snprintf(static_cast<PngError*>(png_get_error_ptr(png))->message, kMessageSize, "%s", message);
  png_longjmp(png, 1);
}

void log_warning(png_structp, png_const_charp message) {
  // An exception must not cross the libpng frames that called this.
  try {
    log_format(kLogDebug, "PNG codec warning: {}", message);
  } catch (...) {  // a log record lost for want of memory is not a failure of the image
  }
}

// Cannot be copied: libpng holds the address of error_, and two owners would free the same
// structs.
class PngWriteHandles {
 public:
  PngWriteHandles() {
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error_, keep_error_and_jump, log_warning);
    if (png_ != nullptr) info_ = png_create_info_struct(png_);
  }
  // libpng ignores a null png_, so a half-built object is destroyed the same way.
  ~PngWriteHandles() { png_destroy_write_struct(&png_, &info_); }
  PngWriteHandles(const PngWriteHandles&) = delete;
  PngWriteHandles& operator=(const PngWriteHandles&) = delete;

  // info_ is created only once png_ exists, so testing it covers both.
  explicit operator bool() const { return info_ != nullptr; }
  png_structp png() const { return png_; }
  png_infop info() const { return info_; }
  const char* message() const { return error_.message; }

 private:
  PngError error_;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

// The second info struct receives the chunks that follow the image data, which is why decode looks
// for EXIF data in both.
class PngReadHandles {
 public:
  PngReadHandles() {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error_, keep_error_and_jump, log_warning);
    if (png_ == nullptr) return;
    info_ = png_create_info_struct(png_);
    end_info_ = png_create_info_struct(png_);
  }
  ~PngReadHandles() { png_destroy_read_struct(&png_, &info_, &end_info_); }
  PngReadHandles(const PngReadHandles&) = delete;
  PngReadHandles& operator=(const PngReadHandles&) = delete;

  explicit operator bool() const { return info_ != nullptr && end_info_ != nullptr; }
  png_structp png() const { return png_; }
  png_infop info() const { return info_; }
  png_infop end_info() const { return end_info_; }
  const char* message() const { return error_.message; }

 private:
  PngError error_;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
  png_infop end_info_ = nullptr;
};

void append_bytes(png_structp png, png_bytep data, std::size_t size) {
  auto* bytes = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  // The failure is carried out of the catch block in a flag, because png_error jumps away and must
  // not leave a live exception behind.
  bool appended = true;
  try {
    bytes->insert(bytes->end(), data, data + size);
  } catch (const std::bad_alloc&) {
    appended = false;
  }
  if (!appended) png_error(png, "out of memory");
}

// A vector needs no flushing, but given no callback libpng would fall back to its stdio flush,
// which treats the io pointer as a FILE.
void flush_nothing(png_structp) {}

int color_type_for(int channels) {
  if (channels == 1) return PNG_COLOR_TYPE_GRAY;
  return channels == 3 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA;
}

bool write_png(png_structp png, png_infop info, const cv::Mat& image, std::vector<unsigned char>* bytes) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_set_write_fn(png, bytes, append_bytes, flush_nothing);
  // SUB stores each byte's difference from the pixel to its left, so even areas become runs of
  // zeros, which the run-length strategy packs cheaply.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_compression_level(png, Z_BEST_SPEED);
  png_set_compression_strategy(png, Z_RLE);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.cols), static_cast<png_uint_32>(image.rows),
               image.depth() == CV_8U ? 8 : 16, color_type_for(image.channels()), PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Matrix rows are BGR and PNG stores RGB; gray rows are unaffected.
  png_set_bgr(png);
  // libpng accepts the swap only when it already knows the depth is 16, so the request has to
  // follow png_write_info.
  if (kLittleEndian) png_set_swap(png);  // 16-bit samples are stored big-endian
  for (int y = 0; y < image.rows; ++y) png_write_row(png, image.ptr(y));
  png_write_end(png, info);
  return true;
}

// A borrowed view of the input. position never exceeds size, so the subtraction in read_bytes
// cannot wrap.
struct PngSource {
  const unsigned char* bytes;
  std::size_t size;
  std::size_t position;
};

void read_bytes(png_structp png, png_bytep out, std::size_t count) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  // Compares with what is left instead of adding to position, which could overflow: with size 100
  // and position 90, a request for 12 exceeds 10 and fails. png_error does not return, so the copy
  // stays inside the buffer.
  if (count > source->size - source->position) png_error(png, "PNG input buffer is incomplete");
  std::memcpy(out, source->bytes + source->position, count);
  source->position += count;
}

struct PngHeader {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bit_depth = 0;
  int color_type = 0;
  int transparent_entries = 0;
};

bool read_header(png_structp png, png_infop info, PngSource* source, PngHeader* header) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_set_read_fn(png, source, read_bytes);
  // Reads the chunks up to the image data, so a transparency chunk is known before the matrix type
  // is chosen.
  png_read_info(png, info);
  png_get_IHDR(png, info, &header->width, &header->height, &header->bit_depth, &header->color_type, nullptr,
               nullptr, nullptr);
  // Gray images are left out: their count stays 0, so a transparent gray level adds no alpha. The
  // count is the number of alpha entries for a palette and 1 for an RGB image with a transparent
  // colour.
  if (header->color_type == PNG_COLOR_TYPE_RGB || header->color_type == PNG_COLOR_TYPE_PALETTE) {
    png_bytep entries = nullptr;
    png_color_16p values = nullptr;
    png_get_tRNS(png, info, &entries, &header->transparent_entries, &values);
  }
  return true;
}

// The codec library's matrix type for the stored image: a transparency chunk adds alpha.
int stored_type(const PngHeader& header) {
  // Gray with alpha gets four channels, not two. A 4-bit palette image with transparency gives
  // CV_8UC4, and 16-bit gray gives CV_16UC1.
  int channels = 1;
  if (header.color_type == PNG_COLOR_TYPE_RGB || header.color_type == PNG_COLOR_TYPE_PALETTE) {
    channels = header.transparent_entries > 0 ? 4 : 3;
  } else if (header.color_type == PNG_COLOR_TYPE_GRAY_ALPHA || header.color_type == PNG_COLOR_TYPE_RGB_ALPHA) {
    channels = 4;
  }
  return CV_MAKETYPE(header.bit_depth == 16 ? CV_16U : CV_8U, channels);
}

// The codec library's transformations, in its order, to its matrix of `channels` and `depth`.
void set_transformations(png_structp png, const PngHeader& header, int channels, int depth) {
  // A palette image counts as stored colour, since its colour type carries the colour bit.
  const bool color = channels > 1;
  const bool stored_color = (header.color_type & PNG_COLOR_MASK_COLOR) != 0;
  if (depth == CV_8U && header.bit_depth == 16) {
    png_set_strip_16(png);
  } else if (kLittleEndian) {
    png_set_swap(png);
  }
  if (channels < 4) {
    png_set_strip_alpha(png);
  } else {
    png_set_tRNS_to_alpha(png);
  }
  if (header.color_type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (!stored_color && header.bit_depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (stored_color && color) {
    png_set_bgr(png);
  } else if (color) {
    png_set_gray_to_rgb(png);
  } else {
    // Red and green weights are given and blue gets the remaining 0.114: (200, 100, 50) becomes
    // about 59.8 + 58.7 + 5.7 = 124. An image already gray passes unchanged.
    png_set_rgb_to_gray(png, PNG_ERROR_ACTION_NONE, 0.299, 0.587);
  }
  // The returned pass count is not needed, because png_read_image runs the passes of an interlaced
  // image itself.
  png_set_interlace_handling(png);
}

bool read_pixels(png_structp png, png_infop info, png_infop end_info, const PngHeader* header, int channels,
                 int depth, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  set_transformations(png, *header, channels, depth);
  // Makes libpng recompute the row layout from the transformations, so they must all be set by
  // now; png_read_image then writes rows in the matrix's format.
  png_read_update_info(png, info);
  png_read_image(png, rows);
  // Reads on to the end chunk; an error here fails the decode although the rows are already in.
  png_read_end(png, end_info);
  return true;
}

DecodeOutcome failed(const char* step, const char* reason) {
  log_format(kLogWarning, "Decode PNG failed. step={}, reason={}", step, reason);
  return DecodeOutcome::kFailed;
}

}  // namespace

bool PngCodec::is_png(const unsigned char* bytes, std::size_t size) {
  return size >= sizeof(kSignature) && std::memcmp(bytes, kSignature, sizeof(kSignature)) == 0;
}

bool PngCodec::can_encode(const cv::Mat& image) {
  const int channels = image.channels();
  return !image.empty() && (image.depth() == CV_8U || image.depth() == CV_16U) &&
         (channels == 1 || channels == 3 || channels == 4);
}

bool PngCodec::encode(const cv::Mat& image, std::vector<unsigned char>& png) {
  png.clear();
  const PngWriteHandles handles;
  if (handles && write_png(handles.png(), handles.info(), image, &png)) return true;
  log_format(kLogWarning, "Encode PNG failed. width={}, height={}, reason={}", image.cols, image.rows,
             handles ? handles.message() : "out of memory");
  png.clear();
  return false;
}

DecodeOutcome PngCodec::decode(const unsigned char* bytes, std::size_t size, int flags, cv::Mat& image) {
  const PngReadHandles handles;
  if (!handles) return failed("start", "out of memory");
  PngSource source{bytes, size, 0};
  PngHeader header;
  if (!read_header(handles.png(), handles.info(), &source, &header)) return failed("header", handles.message());
  const int type = ImageDecoding::output_type(stored_type(header), flags);
  if (type < 0) return DecodeOutcome::kNotHandled;
  // libpng rejects dimensions above 2^31 - 1, so the casts to int keep the value.
  const int width = static_cast<int>(header.width);
  const int height = static_cast<int>(header.height);
  if (!ImageDecoding::accepts_size(width, height, "png")) return DecodeOutcome::kFailed;
  cv::Mat pixels(height, width, type);
  // Kept in this frame because a longjmp out of read_pixels would skip the vector's destructor
  // there. The pointers stay valid since pixels is not reallocated.
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) rows[static_cast<std::size_t>(y)] = pixels.ptr(y);
  if (!read_pixels(handles.png(), handles.info(), handles.end_info(), &header, pixels.channels(), pixels.depth(),
                   rows.data())) {
    return failed("pixels", handles.message());
  }
  // Meaningful only after read_pixels has filled end_info. If the orientation applies, the decoded
  // pixels are discarded and the caller's matrix stays untouched.
  const bool has_exif = png_get_valid(handles.png(), handles.info(), PNG_INFO_eXIf) != 0 ||
                        png_get_valid(handles.png(), handles.end_info(), PNG_INFO_eXIf) != 0;
  if (has_exif && ImageDecoding::applies_exif_orientation(flags)) return DecodeOutcome::kNotHandled;
  image = pixels;
  return DecodeOutcome::kDecoded;
}

}  // namespace morvent::utils
