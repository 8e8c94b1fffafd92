/*
 * Encodes 8-bit matrices to JPEG and decodes JPEG bytes into matrices by driving libjpeg directly.
 * The public functions keep the library state in their own frame, prepare its error handler, then
 * pass it to helpers that arm setjmp and make the library calls; a libjpeg error returns to that
 * setjmp, and the public function logs the kept message. Compressed output goes through a fixed
 * chunk into the caller's vector, while input is read in place from the caller's buffer. Decoding
 * has two steps, header then rows, and images that are not handled here are turned away between
 * them, before pixels are allocated.
 */
#include "utils/jpeg_codec.h"

// clang-format off
#include <cstdio>  // jpeglib.h uses FILE and size_t without including their headers
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <csetjmp>
#include <new>

#include "model/vel_logger.h"

// libjpeg reports errors through error_exit, which jumps back with longjmp: each function below
// that calls setjmp holds no object with a destructor, and every C++ object the steps use lives
// in a caller's frame.

namespace morvent::utils {
namespace {

constexpr std::size_t kChunkBytes = 4096;
constexpr int kExifMarker = JPEG_APP0 + 1;
// A marker segment's length field has 16 bits, so this limit saves an EXIF segment whole.
constexpr unsigned int kMaxMarkerBytes = 0xffff;

struct JpegError {
  jpeg_error_mgr manager;  // first: libjpeg hands the callbacks a pointer to it
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg's error_exit must not return. The text is formatted into the JpegError first, because
// that object outlives the jump and the public function reads it afterwards.
[[noreturn]] void keep_error_and_jump(j_common_ptr cinfo) {
  auto* error = reinterpret_cast<JpegError*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, error->message);
  std::longjmp(error->jump, 1);
}

void log_warning(j_common_ptr cinfo) {
  char message[JMSG_LENGTH_MAX];
  (*cinfo->err->format_message)(cinfo, message);
  // This runs beneath libjpeg's C frames, which an exception must not cross.
  try {
    log_format(kLogDebug, "JPEG codec warning: {}", message);
  } catch (...) {  // a log record lost for want of memory is not a failure of the image
  }
}

void start_error(JpegError& error) {
  // Fills in the default callbacks, so the two replacements have to come after it.
  jpeg_std_error(&error.manager);
  error.manager.error_exit = keep_error_and_jump;
  error.manager.output_message = log_warning;
  error.message[0] = '\0';
}

// Compressed bytes gathered a chunk at a time into a vector.
struct JpegSink {
  jpeg_destination_mgr manager;  // first: libjpeg hands the callbacks a pointer to it
  std::vector<unsigned char>* bytes;
  unsigned char chunk[kChunkBytes];
};

// Turns a failed allocation into a return value. The callers raise the libjpeg error only after
// the catch block has ended, so longjmp does not leave a live exception behind.
bool append_chunk(JpegSink* sink, std::size_t count) {
  try {
    sink->bytes->insert(sink->bytes->end(), sink->chunk, sink->chunk + count);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void start_chunk(j_compress_ptr cinfo) {
  auto* sink = reinterpret_cast<JpegSink*>(cinfo->dest);
  sink->manager.next_output_byte = sink->chunk;
  sink->manager.free_in_buffer = kChunkBytes;
}

// libjpeg calls this when the chunk is full and expects the whole buffer to be taken, whatever
// free_in_buffer says, so the count is kChunkBytes.
boolean empty_chunk(j_compress_ptr cinfo) {
  if (!append_chunk(reinterpret_cast<JpegSink*>(cinfo->dest), kChunkBytes)) ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
  start_chunk(cinfo);
  return TRUE;
}

void end_chunks(j_compress_ptr cinfo) {
  auto* sink = reinterpret_cast<JpegSink*>(cinfo->dest);
  // Only the used part of the last chunk is appended: a 10000-byte image fills two chunks (8192
  // bytes) and ends with 2288 bytes free, so 4096 - 2288 = 1808 bytes go out here.
  if (!append_chunk(sink, kChunkBytes - sink->manager.free_in_buffer)) ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
}

// Lives in encode's frame, so its destructor runs even after a longjmp out of compress. It cannot
// be copied because cinfo points at the error and sink beside it.
struct JpegCompressor {
  JpegError error;
  jpeg_compress_struct cinfo;
  JpegSink sink;
  // cinfo is uninitialised until jpeg_create_compress returns, and the destructor must not touch
  // it before then.
  bool created = false;

  JpegCompressor() = default;
  ~JpegCompressor() {
    if (created) jpeg_destroy_compress(&cinfo);
  }
  JpegCompressor(const JpegCompressor&) = delete;
  JpegCompressor& operator=(const JpegCompressor&) = delete;
};

J_COLOR_SPACE input_color_space(int channels) {
  if (channels == 1) return JCS_GRAYSCALE;
  // BGRX makes libjpeg step over the fourth byte of each pixel. Counts other than 1 and 3 land
  // here, so can_encode has to have passed first.
  return channels == 3 ? JCS_EXT_BGR : JCS_EXT_BGRX;
}

bool compress(JpegCompressor* compressor, const cv::Mat& image, int quality) {
  jpeg_compress_struct* cinfo = &compressor->cinfo;
  if (setjmp(compressor->error.jump) != 0) return false;
  // Creation can already report an error, so the error manager goes in before it. Creation clears
  // the other fields, so the destination and image settings come after.
  cinfo->err = &compressor->error.manager;
  jpeg_create_compress(cinfo);
  compressor->created = true;
  compressor->sink.manager.init_destination = start_chunk;
  compressor->sink.manager.empty_output_buffer = empty_chunk;
  compressor->sink.manager.term_destination = end_chunks;
  cinfo->dest = &compressor->sink.manager;
  cinfo->image_width = static_cast<JDIMENSION>(image.cols);
  cinfo->image_height = static_cast<JDIMENSION>(image.rows);
  cinfo->input_components = image.channels();
  cinfo->in_color_space = input_color_space(image.channels());
  // Chooses the JPEG colour space from in_color_space, which must be set by now, and overwrites
  // earlier settings, so the quality follows.
  jpeg_set_defaults(cinfo);
  cinfo->restart_interval = 0;
  // TRUE caps the quantisation values at 255, the baseline limit, which matters at low qualities.
  jpeg_set_quality(cinfo, quality, TRUE);
  jpeg_start_compress(cinfo, TRUE);
  // Rows are fetched one by one, so a matrix with padding between rows works too.
  for (int y = 0; y < image.rows; ++y) {
    JSAMPROW row = const_cast<JSAMPROW>(image.ptr(y));  // libjpeg only reads the row
    jpeg_write_scanlines(cinfo, &row, 1);
  }
  // Writes the end marker and calls end_chunks; until then the vector lacks the tail of the image.
  jpeg_finish_compress(cinfo);
  return true;
}

// Serves as both the start and end callback: read_header sets the input pointer and count itself,
// and there is nothing to release.
void skip_nothing(j_decompress_ptr) {}

// The whole image is in memory: a request for more input means the data ended early.
boolean end_of_input(j_decompress_ptr cinfo) {
  ERREXIT(cinfo, JERR_INPUT_EOF);
  return FALSE;
}

void skip_bytes(j_decompress_ptr cinfo, long count) {
  if (count <= 0) return;
  jpeg_source_mgr* source = cinfo->src;
  // ERREXIT does not return, so the pointer never moves past the buffer. With 10 bytes left,
  // skipping 12 is an error, while skipping 10 leaves none and the next request reaches
  // end_of_input.
  if (static_cast<unsigned long>(count) > source->bytes_in_buffer) ERREXIT(cinfo, JERR_INPUT_EOF);
  source->next_input_byte += count;
  source->bytes_in_buffer -= static_cast<std::size_t>(count);
}

struct JpegDecompressor {
  JpegError error;
  jpeg_decompress_struct cinfo;
  jpeg_source_mgr source;
  bool created = false;
  bool rows_read = false;

  JpegDecompressor() = default;
  ~JpegDecompressor() {
    if (created) jpeg_destroy_decompress(&cinfo);
  }
  JpegDecompressor(const JpegDecompressor&) = delete;
  JpegDecompressor& operator=(const JpegDecompressor&) = delete;
};

bool read_header(JpegDecompressor* decompressor, const unsigned char* bytes, std::size_t size) {
  jpeg_decompress_struct* cinfo = &decompressor->cinfo;
  if (setjmp(decompressor->error.jump) != 0) return false;
  cinfo->err = &decompressor->error.manager;
  jpeg_create_decompress(cinfo);
  decompressor->created = true;
  jpeg_source_mgr& source = decompressor->source;
  source.init_source = skip_nothing;
  source.fill_input_buffer = end_of_input;
  source.skip_input_data = skip_bytes;
  source.resync_to_restart = jpeg_resync_to_restart;
  source.term_source = skip_nothing;
  // The bytes are not copied, so the caller's buffer must stay valid until read_rows is done.
  source.next_input_byte = bytes;
  source.bytes_in_buffer = size;
  cinfo->src = &source;
  // Must precede jpeg_read_header: markers not asked for are skipped, and has_marker would then
  // find no EXIF segment.
  jpeg_save_markers(cinfo, kExifMarker, kMaxMarkerBytes);
  jpeg_read_header(cinfo, TRUE);
  return true;
}

// Rows into `pixels` (`step` bytes apart); `rows_read` is set once every row is in, so an error
// while reading past the last row (a missing end marker) keeps the image, as the library does.
void read_rows(JpegDecompressor* decompressor, bool color, unsigned char* pixels, std::size_t step) {
  jpeg_decompress_struct* cinfo = &decompressor->cinfo;
  // A jump buffer dies with the function that set it, so this step arms its own; the one from
  // read_header is no longer valid.
  if (setjmp(decompressor->error.jump) != 0) return;
  // jpeg_read_header picks a default output colour space, so the choice is made after it and
  // before jpeg_start_decompress fixes the output format.
  cinfo->out_color_space = color ? JCS_EXT_BGR : JCS_GRAYSCALE;
  cinfo->out_color_components = color ? 3 : 1;
  jpeg_start_decompress(cinfo);
  for (JDIMENSION y = 0; y < cinfo->output_height; ++y) {
    JSAMPROW row = pixels + y * step;
    if (jpeg_read_scanlines(cinfo, &row, 1) != 1) ERREXIT(cinfo, JERR_INPUT_EOF);
  }
  decompressor->rows_read = true;
  jpeg_finish_decompress(cinfo);
}

bool has_marker(const jpeg_decompress_struct& cinfo, int marker) {
  for (jpeg_saved_marker_ptr saved = cinfo.marker_list; saved != nullptr; saved = saved->next) {
    if (saved->marker == marker) return true;
  }
  return false;
}

// Motion-JPEG frames carry no Huffman tables; the library supplies its own for them.
bool has_huffman_tables(const jpeg_decompress_struct& cinfo) {
  // One filled slot of either kind is enough to count as having tables.
  return cinfo.ac_huff_tbl_ptrs[0] != nullptr || cinfo.ac_huff_tbl_ptrs[1] != nullptr ||
         cinfo.dc_huff_tbl_ptrs[0] != nullptr || cinfo.dc_huff_tbl_ptrs[1] != nullptr;
}

// The mere presence of an EXIF segment counts; its orientation value is not read.
bool left_to_library(const jpeg_decompress_struct& cinfo, int flags) {
  return (cinfo.num_components != 1 && cinfo.num_components != 3) || !has_huffman_tables(cinfo) ||
         (has_marker(cinfo, kExifMarker) && ImageDecoding::applies_exif_orientation(flags));
}

DecodeOutcome failed(const char* step, const char* reason) {
  log_format(kLogWarning, "Decode JPEG failed. step={}, reason={}", step, reason);
  return DecodeOutcome::kFailed;
}

}  // namespace

bool JpegCodec::is_jpeg(const unsigned char* bytes, std::size_t size) {
  // The size test comes first, so shorter input is not read.
  return size >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
}

bool JpegCodec::can_encode(const cv::Mat& image) {
  const int channels = image.channels();
  return !image.empty() && image.depth() == CV_8U && (channels == 1 || channels == 3 || channels == 4);
}

bool JpegCodec::encode(const cv::Mat& image, int quality, std::vector<unsigned char>& jpeg) {
  // append_chunk only adds at the end, so old content would otherwise precede the image.
  jpeg.clear();
  JpegCompressor compressor;
  start_error(compressor.error);
  compressor.sink.bytes = &jpeg;
  if (compress(&compressor, image, quality)) return true;
  log_format(kLogWarning, "Encode JPEG failed. width={}, height={}, reason={}", image.cols, image.rows,
             compressor.error.message);
  // Chunks written before the error are dropped, so a failure leaves an empty vector.
  jpeg.clear();
  return false;
}

// kNotHandled means the image needs another decoder, kFailed that it was rejected here. The
// caller's matrix is assigned only on success.
DecodeOutcome JpegCodec::decode(const unsigned char* bytes, std::size_t size, int flags, cv::Mat& image) {
  JpegDecompressor decompressor;
  start_error(decompressor.error);
  if (!read_header(&decompressor, bytes, size)) return failed("header", decompressor.error.message);
  const jpeg_decompress_struct& cinfo = decompressor.cinfo;
  if (left_to_library(cinfo, flags)) return DecodeOutcome::kNotHandled;
  const int type = ImageDecoding::output_type(cinfo.num_components > 1 ? CV_8UC3 : CV_8UC1, flags);
  if (type < 0) return DecodeOutcome::kNotHandled;
  const int width = static_cast<int>(cinfo.image_width);
  const int height = static_cast<int>(cinfo.image_height);
  // Checked before the matrix is allocated, since the dimensions come from the input.
  if (!ImageDecoding::accepts_size(width, height, "jpeg")) return DecodeOutcome::kFailed;
  cv::Mat pixels(height, width, type);
  read_rows(&decompressor, pixels.channels() > 1, pixels.data, pixels.step[0]);
  if (!decompressor.rows_read) return failed("pixels", decompressor.error.message);
  // Shares the pixel buffer by reference count; no pixels are copied.
  image = pixels;
  return DecodeOutcome::kDecoded;
}

}  // namespace morvent::utils
