#include "utils/image_codecs.h"

#include <mutex>

#include "model/vel_logger.h"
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

struct CodecFunctions {
  ReadFn read = nullptr;
  WriteFn write = nullptr;
  EncodeFn encode = nullptr;
  DecodeFn decode = nullptr;
};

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
  if (!functions.read || !functions.write || !functions.encode || !functions.decode) {
    log_missing_library_function(MORVENT_IMGCODECS_SONAME, "Image codecs");
    return {};
  }
  return functions;
}

const CodecFunctions& codecs() {
  static std::once_flag once;
  static CodecFunctions functions;
  std::call_once(once, [] { functions = load_codecs(); });
  return functions;
}

// Runs one codec call; an exception of the codec library (an unknown extension, an image type
// the format cannot hold) makes it a failure of that image, logged, with `failed` as result.
template <typename Result, typename Call>
Result guarded(const char* operation, Result failed, const Call& call) {
  try {
    return call();
  } catch (const cv::Exception& error) {
    log_format(kLogWarning, "Image codec call failed. operation={}, reason={}", operation, error.what());
    return failed;
  }
}

}  // namespace

cv::Mat ImageCodecs::read(const std::string& path, int flags) {
  const CodecFunctions& f = codecs();
  return f.read ? guarded("read", cv::Mat(), [&] { return f.read(path, flags); }) : cv::Mat();
}

bool ImageCodecs::write(const std::string& path, const cv::Mat& image) {
  const CodecFunctions& f = codecs();
  return f.write && guarded("write", false, [&] { return f.write(path, image, {}); });
}

bool ImageCodecs::encode(const std::string& extension, const cv::Mat& image, std::vector<unsigned char>& encoded,
                         const std::vector<int>& params) {
  const CodecFunctions& f = codecs();
  return f.encode && guarded("encode", false, [&] { return f.encode(extension, image, encoded, params); });
}

cv::Mat ImageCodecs::decode(const std::vector<unsigned char>& encoded, int flags) {
  const CodecFunctions& f = codecs();
  return f.decode ? guarded("decode", cv::Mat(), [&] { return f.decode(encoded, flags); }) : cv::Mat();
}

}  // namespace morvent::utils
