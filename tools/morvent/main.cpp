// Command-line host: maps its arguments onto the library's C interface.
#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "convert_command.h"
#include "host_output.h"
#include "morvent/morvent_c.h"
#include "ocr_command.h"
#include "result_text.h"
#include "source_diagnosis.h"

namespace {

constexpr const char* kUsage =
    "usage: morvent <command> [arguments]\n"
    "commands:\n"
    "  convert --to FORMAT [options] IN OUT   convert a PDF or an image (see 'morvent convert "
    "--help')\n"
    "  ocr [--models DIR] IMAGE               print the text recognised in an image\n"
    "  pages IN [PASSWORD]                    print the page count of a PDF\n"
    "  version                                print the library's version\n"
    "  help                                   print this text\n"
    "Exit status 0 on success, 1 when the library reports a failure, 2 on a usage error.\n";

constexpr const char* kPagesUsage = "usage: morvent pages IN [PASSWORD]\n";

// A conversion allocates and frees buffers of up to a few megabytes again and again (page and
// annotation rasters, streams, cache files). Served from the heap and kept there when freed,
// their pages are reused instead of being mapped, zero-filled and unmapped each time.
void keep_freed_buffers_for_reuse() {
  // Requests of 4 MiB and more are still mapped separately, and up to 8 MiB of free memory at the
  // top of the heap stays with the process. Setting these values also turns off glibc's own
  // run-time adjustment of the mapping threshold.
  constexpr int kLargestHeapBuffer = 4 << 20;
  constexpr int kKeptFreeHeapTop = 8 << 20;
  mallopt(M_MMAP_THRESHOLD, kLargestHeapBuffer);
  mallopt(M_TRIM_THRESHOLD, kKeptFreeHeapTop);
}

// The match is exact and case-sensitive: "-h" matches, "-H" does not.
bool is_one_of(const char* argument, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (std::strcmp(argument, name) == 0) return true;
  }
  return false;
}

int run_version() {
  // Zorv_GetVersion is passed no size, so the version text and its terminator have to fit these 16
  // bytes.
  char version[16] = {};
  Zorv_GetVersion(version);
  std::fprintf(results(), "%s\n", version);
  return 0;
}

int run_pages(int argc, char** argv) {
  // Help is recognised only as the sole argument; with a second one, "--help" is taken as the path
  // IN.
  if (argc == 1 && is_one_of(argv[0], {"--help", "-h"})) {
    std::fputs(kPagesUsage, results());
    return 0;
  }
  if (argc < 1 || argc > 2) {
    std::fputs(kPagesUsage, stderr);
    return 2;
  }
  const std::string path = argv[0];
  const std::string password = argc == 2 ? argv[1] : "";
  Zorv_Initialize(nullptr);
  Zorv_SetLogger(false, false);
  const int count = Zorv_GetPageCount(path.c_str(), password.c_str());
  std::error_code error;
  // An existing image file counts as success even at count 0: "0" goes to the results, the note to
  // standard error, and the status is 0. Passing error keeps is_regular_file from throwing.
  if (count > 0 || (is_image_path(path) && std::filesystem::is_regular_file(path, error))) {
    std::fprintf(results(), "%d\n", count);
    if (count == 0) {
      std::fputs("morvent: page counts are read from PDF files only; an image converts as one "
                 "page\n",
                 stderr);
    }
    Zorv_Release();
    return 0;
  }
  // false because this command takes no page selection. The call stays ahead of Zorv_Release,
  // since open_failure_reason asks the library for a page count when that flag is true.
  const std::string reason = open_failure_reason(path, password, false);
  Zorv_Release();
  std::fprintf(stderr, "morvent: result 4: %s: %s\n", result_text(4), reason.c_str());
  return 1;
}

}  // namespace

// Each subcommand receives the arguments after its own name, so its argv[0] is its first argument
// and not the program: `pages a.pdf` reaches run_pages with argc 1 and argv[0] "a.pdf".
int main(int argc, char** argv) {
  keep_freed_buffers_for_reuse();
  // Has to precede every call to results() and to the library; otherwise log records could land
  // among the results.
  keep_standard_output_for_results();
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const char* command = argv[1];
  if (is_one_of(command, {"help", "--help", "-h"})) {
    std::fputs(kUsage, results());
    return 0;
  }
  if (is_one_of(command, {"version", "--version"})) return run_version();
  if (std::strcmp(command, "ocr") == 0) return run_ocr(argc - 2, argv + 2);
  if (std::strcmp(command, "pages") == 0) return run_pages(argc - 2, argv + 2);
  if (std::strcmp(command, "convert") == 0) return run_convert(argc - 2, argv + 2);
  std::fprintf(stderr, "morvent: unknown command '%s'\n%s", command, kUsage);
  return 2;
}
