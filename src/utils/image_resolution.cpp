#include "utils/image_resolution.h"

#include <leptonica/allheaders.h>  // types, format codes and signatures only

#include <cstdio>
#include <memory>
#include <mutex>

#include "utils/process_library.h"

namespace morvent::utils {
namespace {

// Resolutions outside this range are not a scan's or a photograph's: taken as absent.
constexpr int kMinResolution = 10;
constexpr int kMaxResolution = 10000;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The image reader's functions. The library and its codecs are loaded on the first image file
// whose resolution is asked for: a conversion of a PDF never needs them.
struct ReaderFunctions {
  decltype(&setMsgSeverity) set_message_severity = nullptr;
  decltype(&findFileFormatStream) find_format = nullptr;
  decltype(&fgetPngResolution) png_resolution = nullptr;
  decltype(&fgetJpegResolution) jpeg_resolution = nullptr;
  decltype(&fgetJp2kResolution) jp2k_resolution = nullptr;
  decltype(&getTiffResolution) tiff_resolution = nullptr;
  bool complete() const {
    return set_message_severity && find_format && png_resolution && jpeg_resolution && jp2k_resolution &&
           tiff_resolution;
  }
};

ReaderFunctions load_reader() {
  void* library = open_process_library(MORVENT_LEPTONICA_SONAME, "Image resolution reader");
  if (library == nullptr) return {};
  ReaderFunctions f;
  resolve_library_function(library, "setMsgSeverity", f.set_message_severity);
  resolve_library_function(library, "findFileFormatStream", f.find_format);
  resolve_library_function(library, "fgetPngResolution", f.png_resolution);
  resolve_library_function(library, "fgetJpegResolution", f.jpeg_resolution);
  resolve_library_function(library, "fgetJp2kResolution", f.jp2k_resolution);
  resolve_library_function(library, "getTiffResolution", f.tiff_resolution);
  if (!f.complete()) {
    log_missing_library_function(MORVENT_LEPTONICA_SONAME, "Image resolution reader");
    return {};
  }
  // The reader reports failures through its return values; its messages on standard error are
  // switched off, as the AI library does for the same reader.
  f.set_message_severity(L_SEVERITY_NONE);
  return f;
}

const ReaderFunctions& reader() {
  static std::once_flag once;
  static ReaderFunctions functions;
  std::call_once(once, [] { functions = load_reader(); });
  return functions;
}

// The file's resolution in pixels per inch by its format; 0 and 0 when it states none.
void read_stated_resolution(const ReaderFunctions& f, std::FILE* file, l_int32& x, l_int32& y) {
  l_int32 format = IFF_UNKNOWN;
  if (f.find_format(file, &format) != 0) return;
  std::rewind(file);
  if (format == IFF_PNG) {
    f.png_resolution(file, &x, &y);
  } else if (format == IFF_JFIF_JPEG) {
    f.jpeg_resolution(file, &x, &y);
  } else if (format == IFF_JP2) {
    f.jp2k_resolution(file, &x, &y);
  } else if (L_FORMAT_IS_TIFF(format)) {
    f.tiff_resolution(file, &x, &y);
  }
}

bool plausible(l_int32 resolution) {
  return resolution >= kMinResolution && resolution <= kMaxResolution;
}

}  // namespace

std::optional<ImageResolution> read_image_resolution(const std::string& path) {
  const ReaderFunctions& functions = reader();
  if (!functions.complete()) return std::nullopt;
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return std::nullopt;
  l_int32 x = 0;
  l_int32 y = 0;
  read_stated_resolution(functions, file.get(), x, y);
  if (!plausible(x) || !plausible(y)) return std::nullopt;
  return ImageResolution{double(x), double(y)};
}

}  // namespace morvent::utils
