#include "utils/image_resolution.h"

#include <leptonica/allheaders.h>

#include <cstdio>
#include <memory>
#include <mutex>

namespace morvent::utils {
namespace {

// Resolutions outside this range are not a scan's or a photograph's: taken as absent.
constexpr int kMinResolution = 10;
constexpr int kMaxResolution = 10000;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The reader reports failures through its return values; its messages on standard error are
// switched off, as the AI library does for the same reader.
void silence_reader_messages() {
  static std::once_flag once;
  std::call_once(once, [] { setMsgSeverity(L_SEVERITY_NONE); });
}

// The file's resolution in pixels per inch by its format; 0 and 0 when it states none.
void read_stated_resolution(std::FILE* file, l_int32& x, l_int32& y) {
  l_int32 format = IFF_UNKNOWN;
  if (findFileFormatStream(file, &format) != 0) return;
  std::rewind(file);
  if (format == IFF_PNG) {
    fgetPngResolution(file, &x, &y);
  } else if (format == IFF_JFIF_JPEG) {
    fgetJpegResolution(file, &x, &y);
  } else if (format == IFF_JP2) {
    fgetJp2kResolution(file, &x, &y);
  } else if (L_FORMAT_IS_TIFF(format)) {
    getTiffResolution(file, &x, &y);
  }
}

bool plausible(l_int32 resolution) {
  return resolution >= kMinResolution && resolution <= kMaxResolution;
}

}  // namespace

std::optional<ImageResolution> read_image_resolution(const std::string& path) {
  silence_reader_messages();
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return std::nullopt;
  l_int32 x = 0;
  l_int32 y = 0;
  read_stated_resolution(file.get(), x, y);
  if (!plausible(x) || !plausible(y)) return std::nullopt;
  return ImageResolution{double(x), double(y)};
}

}  // namespace morvent::utils
