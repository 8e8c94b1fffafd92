// Command-line host: maps its arguments onto the library's C interface.
#include "morvent/morvent_c.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kUsage =
    "usage: morvent <command> [arguments]\n"
    "commands:\n"
    "  version    print the library's version\n";

int run_version() {
  char version[16] = {};
  Zorv_GetVersion(version);
  std::printf("%s\n", version);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (std::strcmp(argv[1], "version") == 0) return run_version();
  std::fprintf(stderr, "morvent: unknown command '%s'\n%s", argv[1], kUsage);
  return 2;
}
