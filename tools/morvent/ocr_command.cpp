/*
 * Runs text recognition on one image and prints a line per recognition. The arguments are checked
 * in full before the library is initialised, so usage errors need no release. After that a single
 * result code is carried through model loading and recognition, and both outcomes pass through
 * Zorv_Release.
 */
#include "ocr_command.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>

#include "host_output.h"
#include "morvent/morvent_c.h"
#include "result_text.h"

namespace {

constexpr const char* kOcrUsage =
    "usage: morvent ocr [--models DIR] IMAGE\n"
    "  prints the recognised lines of IMAGE (English)\n"
    "  --models DIR   AI model folder (default: the one installed beside the library)\n";

int fail(int code) {
  std::fprintf(stderr, "morvent: result %d: %s\n", code, result_text(code));
  return 1;
}

}  // namespace

std::string installed_model_folder() {
  Dl_info info{};
  // Asks the dynamic loader which file holds Zorv_Ocr. A library at /opt/m/lib.so gives
  // /opt/m/ordaxis_models, and a name without a slash gives ./ordaxis_models.
  if (dladdr(reinterpret_cast<void*>(&Zorv_Ocr), &info) == 0 || info.dli_fname == nullptr) {
    return "ordaxis_models";
  }
  const std::string library = info.dli_fname;
  const std::size_t slash = library.rfind('/');
  return (slash == std::string::npos ? std::string(".") : library.substr(0, slash)) +
         "/ordaxis_models";
}

int run_ocr(int argc, char** argv) {
  std::string models = installed_model_folder();
  const char* image = nullptr;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kOcrUsage, results());
      return 0;
    }
    // A trailing --models without a folder fails this test and, starting with '-', ends in the
    // usage error, as does a second image.
    if (std::strcmp(argv[i], "--models") == 0 && i + 1 < argc) {
      models = argv[++i];
    } else if (image == nullptr && argv[i][0] != '-') {
      image = argv[i];
    } else {
      std::fputs(kOcrUsage, stderr);
      return 2;
    }
  }
  if (image == nullptr) {
    std::fputs(kOcrUsage, stderr);
    return 2;
  }
  Zorv_Initialize(nullptr);
  Zorv_SetLogger(false, false);
  int code = Zorv_SetOrdaxisModel(models.c_str(), -1);
  ox_ocr_det* detections = nullptr;
  ox_ocr_rec* recognitions = nullptr;
  int count = 0;
  if (code == 0) code = Zorv_Ocr(image, nullptr, 0, &detections, &recognitions, &count);
  if (code == 0) {
    for (int i = 0; i < count; ++i) std::fprintf(results(), "%s\n", recognitions[i].text);
    // Both arrays are handed back only after a successful Zorv_Ocr, once the texts are printed.
    Zorv_OcrRelease(detections, recognitions);
  }
  Zorv_Release();
  return code == 0 ? 0 : fail(code);
}
