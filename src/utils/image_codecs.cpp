/*
 * Sends each image operation either to the program's own PNG and JPEG codecs or to OpenCV's codec
 * library, which is opened at run time on first need. Encoding, writing and decoding ask the own
 * codecs first and get one of three answers: done, failed or not handled. Only "not handled" moves
 * on to the library, so a failure of an own codec is final. Codec calls run inside a guard that
 * turns OpenCV exceptions into failed results.
 */
#include "utils/image_codecs.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <optional>

#include "model/file_manager.h"
#include "model/string_utils.h"
#include "model/vel_logger.h"
#include "utils/jpeg_codec.h"
#include "utils/png_codec.h"
#include "utils/process_library.h"

namespace morvent::utils {
namespace {

// The codec library's functions, resolved by their C++ symbol names (the library has no C
// interface); the declarations in its header fix these signatures.
using ReadFn = cv::Mat (*)(const std::string&, int);
using WriteFn = bool (*)(const std::string&, const cv::_InputArray&, const std::vector<int>&);
using EncodeFn = bool (*)(const std::string&, const cv::_InputArray&, std::vector<unsigned char>&,
                          const std::vector<int>&);
using DecodeFn = cv::Mat (*)(const cv::_InputArray&, int);

// Either all four pointers are set or none is, so callers test just the one they need.
struct CodecFunctions {
  ReadFn read = nullptr;
  WriteFn write = nullptr;
  EncodeFn encode = nullptr;
  DecodeFn decode = nullptr;
};

// These mangled names encode the parameter types, including libstdc++'s std::__cxx11 string, but
// not the return type. A name and its function type above must be changed together.
constexpr const char* kReadSymbol = "_ZN2cv6imreadERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEi";
constexpr const char* kWriteSymbol =
    "_ZN2cv7imwriteERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEERKNS_11_InputArrayERKSt6vectorIiSaIiEE";
constexpr const char* kEncodeSymbol =
    "_ZN2cv8imencodeERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEERKNS_11_InputArrayERSt6vectorIhSaIhEERKSB_"
    "IiSaIiEE";
constexpr const char* kDecodeSymbol = "_ZN2cv8imdecodeERKNS_11_InputArrayEi";

CodecFunctions load_codecs() {
  void* library = open_process_library(MORVENT_IMGCODECS_SONAME, "Image codecs");
  if (library == nullptr) return {};
  CodecFunctions functions;
  resolve_library_function(library, kReadSymbol, functions.read);
  resolve_library_function(library, kWriteSymbol, functions.write);
  resolve_library_function(library, kEncodeSymbol, functions.encode);
  resolve_library_function(library, kDecodeSymbol, functions.decode);
  // One missing function discards the rest, which keeps the table all or nothing.
  if (!functions.read || !functions.write || !functions.encode || !functions.decode) {
    log_missing_library_function(MORVENT_IMGCODECS_SONAME, "Image codecs");
    return {};
  }
  return functions;
}

const CodecFunctions& codecs() {
  static std::once_flag once;
  static CodecFunctions functions;
  // Runs the load once even when threads arrive together. A failed load leaves the empty table in
  // place and is not repeated.
  std::call_once(once, [] { functions = load_codecs(); });
  return functions;
}

// Runs one codec call; an exception of the codec library (an unknown extension, an image type
// the format cannot hold) makes it a failure of that image, logged, with `failed` as result.
template <typename Result, typename Call>
Result guarded(const char* operation, Result failed, const Call& call) {
  // Only cv::Exception is turned into a result; others, such as std::bad_alloc, pass through to
  // the caller.
  try {
    return call();
  } catch (const cv::Exception& error) {
    log_format(kLogWarning, "Image codec call failed. operation={}, reason={}", operation, error.what());
    return failed;
  }
}

enum class OwnFormat { kNone, kPng, kJpeg };

// The format of our own codecs that the extension names, compared as the codec library does
// (letter case ignored).
OwnFormat own_format_of(std::string extension) {
  // Lowers ASCII letters by hand, so the locale has no say: ".PNG" becomes ".png". The dot is
  // required; "png" counts as kNone.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
  if (extension == ".png") return OwnFormat::kPng;
  return extension == ".jpg" || extension == ".jpeg" ? OwnFormat::kJpeg : OwnFormat::kNone;
}

// The JPEG quality of parameters that set nothing else, or nothing when they do.
std::optional<int> jpeg_quality_of(const std::vector<int>& params) {
  // Parameters come as key and value pairs, so an odd count is left to the codec library.
  if (params.size() % 2 != 0) return std::nullopt;
  int quality = JpegCodec::kDefaultQuality;
  for (size_t i = 0; i < params.size(); i += 2) {
    if (params[i] != cv::IMWRITE_JPEG_QUALITY) return std::nullopt;
    // A repeated quality key takes its last value, and values outside the range are clamped: 120
    // becomes 100. Empty parameters give the default quality.
    quality = std::clamp(params[i + 1], 0, 100);
  }
  return quality;
}

// The result of our own encoder, or nothing when the format, image or parameters are the codec
// library's to handle.
std::optional<bool> encode_own(const std::string& extension, const cv::Mat& image,
                               std::vector<unsigned char>& encoded, const std::vector<int>& params) {
  switch (own_format_of(extension)) {
    case OwnFormat::kPng:
      // Any parameter at all sends a PNG to the codec library, whereas JPEG accepts the quality
      // setting.
      if (!params.empty() || !PngCodec::can_encode(image)) return std::nullopt;
      // The bool becomes a filled optional: false here means "tried and failed", which is
      // different from the empty optional for "not ours".
      return PngCodec::encode(image, encoded);
    case OwnFormat::kJpeg: {
      const std::optional<int> quality = jpeg_quality_of(params);
      if (!quality || !JpegCodec::can_encode(image)) return std::nullopt;
      return JpegCodec::encode(image, *quality, encoded);
    }
    case OwnFormat::kNone:
      break;
  }
  return std::nullopt;
}

// Picks the decoder from the bytes themselves, as no file name or extension reaches this point.
DecodeOutcome decode_own(const std::vector<unsigned char>& encoded, int flags, cv::Mat& image) {
  if (PngCodec::is_png(encoded.data(), encoded.size())) {
    return PngCodec::decode(encoded.data(), encoded.size(), flags, image);
  }
  if (JpegCodec::is_jpeg(encoded.data(), encoded.size())) {
    return JpegCodec::decode(encoded.data(), encoded.size(), flags, image);
  }
  return DecodeOutcome::kNotHandled;
}

std::optional<std::vector<unsigned char>> read_file(const std::string& path) {
  // Opened at the end so that tellg gives the size; a file that can't be opened gets -1. An empty
  // file is not an error and gives an empty vector.
  std::ifstream file(StringUtils::u8str_to_path(path), std::ios::binary | std::ios::ate);
  const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
  if (size < 0) return std::nullopt;
  std::vector<unsigned char> bytes(static_cast<size_t>(size));
  file.seekg(0);
  // Also fails when the file has shrunk since its size was taken, so no partly filled buffer is
  // returned.
  if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
  return bytes;
}

bool write_file(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream file(StringUtils::u8str_to_path(path), std::ios::binary | std::ios::trunc);
  // The flush belongs to the condition because small writes may sit in the stream's buffer; an
  // error surfacing only in the destructor would go unnoticed.
  if (file && file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())) &&
      file.flush()) {
    return true;
  }
  log_format(kLogWarning, "Write image file failed. path={}", path);
  return false;
}

}  // namespace

cv::Mat ImageCodecs::read(const std::string& path, int flags) {
  // Unlike decode(), this sends PNG and JPEG files to the codec library as well, so any call here
  // loads it.
  const CodecFunctions& f = codecs();
  return f.read ? guarded("read", cv::Mat(), [&] { return f.read(path, flags); }) : cv::Mat();
}

cv::Mat ImageCodecs::read_own(const std::string& path) {
  std::vector<unsigned char> bytes;
  if (!read_encoded(path, bytes)) return {};
  cv::Mat image;
  const DecodeOutcome outcome =
      guarded("read", DecodeOutcome::kFailed, [&] { return decode_own(bytes, cv::IMREAD_UNCHANGED, image); });
  // There is no fallback to the codec library here: another format is logged and gives an empty
  // matrix.
  if (outcome == DecodeOutcome::kNotHandled) {
    log_format(kLogWarning, "Read image file failed. path={}, reason=not a PNG or JPEG", path);
  }
  // Whatever a failed decode may have left in `image` is dropped.
  return outcome == DecodeOutcome::kDecoded ? image : cv::Mat();
}

bool ImageCodecs::read_encoded(const std::string& path, std::vector<unsigned char>& bytes) {
  std::optional<std::vector<unsigned char>> stored = read_file(path);
  if (!stored) {
    bytes.clear();
    log_format(kLogWarning, "Read image file failed. path={}, reason=unreadable", path);
    return false;
  }
  bytes = std::move(*stored);
  return true;
}

bool ImageCodecs::write(const std::string& path, const cv::Mat& image) {
  std::vector<unsigned char> encoded;
  // The guard's failure value is a filled optional holding false, so an exception in an own
  // encoder ends the write instead of passing it to the codec library.
  const std::optional<bool> own = guarded("write", std::optional<bool>(false), [&] {
    return encode_own(FileManager::lower_extension(path), image, encoded, {});
  });
  // Tests whether there is an answer, then the answer itself. The image is encoded in memory
  // first, so a failed encode never opens the file and an existing one keeps its content.
  if (own) return *own && write_file(path, encoded);
  const CodecFunctions& f = codecs();
  return f.write && guarded("write", false, [&] { return f.write(path, image, {}); });
}

bool ImageCodecs::encode(const std::string& extension, const cv::Mat& image, std::vector<unsigned char>& encoded,
                         const std::vector<int>& params) {
  const std::optional<bool> own =
      guarded("encode", std::optional<bool>(false), [&] { return encode_own(extension, image, encoded, params); });
  // An own codec's failure is returned as it is; only an empty answer loads the codec library.
  if (own) return *own;
  const CodecFunctions& f = codecs();
  return f.encode && guarded("encode", false, [&] { return f.encode(extension, image, encoded, params); });
}

cv::Mat ImageCodecs::decode(const std::vector<unsigned char>& encoded, int flags) {
  cv::Mat image;
  const DecodeOutcome outcome =
      guarded("decode", DecodeOutcome::kFailed, [&] { return decode_own(encoded, flags, image); });
  if (outcome == DecodeOutcome::kDecoded) return image;
  // A PNG or JPEG that its own decoder rejects is not tried again with the codec library, which
  // gets only the other formats.
  if (outcome == DecodeOutcome::kFailed) return {};
  const CodecFunctions& f = codecs();
  return f.decode ? guarded("decode", cv::Mat(), [&] { return f.decode(encoded, flags); }) : cv::Mat();
}

}  // namespace morvent::utils
