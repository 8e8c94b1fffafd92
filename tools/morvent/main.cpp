// Command-line host: maps its arguments onto the library's C interface.
#include <cstdio>
#include <cstring>
#include <string>

#include "convert_command.h"
#include "morvent/morvent_c.h"
#include "ocr_command.h"
#include "result_text.h"

namespace {

constexpr const char* kUsage =
    "usage: morvent <command> [arguments]\n"
    "commands:\n"
    "  convert --to FORMAT [options] IN OUT   convert a PDF or an image (see 'morvent convert')\n"
    "  ocr [--models DIR] IMAGE               print the text recognised in an image\n"
    "  pages IN [PASSWORD]                    print the page count of a PDF\n"
    "  version                                print the library's version\n";

// Image files by extension, as the library recognises them.
bool is_image_path(const std::string& path) {
  static constexpr const char* kImageExtensions[] = {".jpg", ".jpeg", ".png",  ".bmp", ".tif",
                                                     ".tiff", ".webp", ".jp2", ".gif"};
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos) return false;
  std::string extension = path.substr(dot);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* known : kImageExtensions) {
    if (extension == known) return true;
  }
  return false;
}

int run_version() {
  char version[16] = {};
  Zorv_GetVersion(version);
  std::printf("%s\n", version);
  return 0;
}

int run_pages(int argc, char** argv) {
  if (argc < 1 || argc > 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  Zorv_Initialize(nullptr);
  Zorv_SetLogger(false, false);
  const int count = Zorv_GetPageCount(argv[0], argc == 2 ? argv[1] : "");
  Zorv_Release();
  if (count > 0) {
    std::printf("%d\n", count);
    return 0;
  }
  if (is_image_path(argv[0])) {
    std::printf("%d\n", count);
    std::fputs("morvent: page counts are read from PDF files only; an image converts as one "
               "page\n",
               stderr);
    return 0;
  }
  std::fprintf(stderr, "morvent: result 4: %s\n", result_text(4));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (std::strcmp(argv[1], "version") == 0) return run_version();
  if (std::strcmp(argv[1], "ocr") == 0) return run_ocr(argc - 2, argv + 2);
  if (std::strcmp(argv[1], "pages") == 0) return run_pages(argc - 2, argv + 2);
  if (std::strcmp(argv[1], "convert") == 0) return run_convert(argc - 2, argv + 2);
  std::fprintf(stderr, "morvent: unknown command '%s'\n%s", argv[1], kUsage);
  return 2;
}
