/*
 * Duplicates descriptor 1 for results() before redirecting it to standard error.
 */
#include "host_output.h"

#include <unistd.h>

namespace {

std::FILE* g_results = stdout;

}  // namespace

void keep_standard_output_for_results() {
  std::fflush(stdout);
  const int original = dup(STDOUT_FILENO);
  if (original < 0) return;
  std::FILE* stream = fdopen(original, "w");
  // dup2 comes last, so on any failure g_results still points at stdout.
  if (stream == nullptr || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
    if (stream != nullptr) std::fclose(stream); else close(original);
    return;
  }
  g_results = stream;
}

std::FILE* results() { return g_results; }
