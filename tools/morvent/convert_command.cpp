#include "convert_command.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "convert_arguments.h"
#include "host_output.h"
#include "morvent/morvent_c.h"
#include "output_diagnosis.h"
#include "page_images.h"
#include "progress_display.h"
#include "result_text.h"
#include "source_diagnosis.h"

namespace {

volatile std::sig_atomic_t g_interrupted = 0;

void on_interrupt(int) { g_interrupted = 1; }

bool cancel_requested() { return g_interrupted != 0; }

void cancel_on_interrupt() {
  struct sigaction action {};
  action.sa_handler = on_interrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
}

// OUT names the file to write: a file an earlier run left there is replaced, since the library
// keeps an existing file and writes beside it under another name.
bool clear_previous_output(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return true;
  if (std::filesystem::remove(path, error)) return true;
  std::fprintf(stderr, "morvent: '%s' cannot be replaced: %s\n", path.c_str(), error.message().c_str());
  return false;
}

// Runs the conversion with progress on standard error; returns the library's result code.
// Numbered page images written go to `numbered`.
int convert(const ConvertRequest& request, std::vector<std::filesystem::path>& numbered) {
  CConvertCallback callback{};
  callback.cancel = cancel_requested;
  callback.progress = progress_display::show;
  progress_display::begin();
  // The library reports no progress for an image, which converts as one page.
  const bool image = is_image_path(request.input);
  if (image) progress_display::show(0, 1);
  const int result = is_format(request, "image")
                         ? convert_page_images(request, callback, numbered)
                         : request.format->convert(request.input.c_str(), request.password.c_str(),
                                                   request.output.c_str(), request.options, &callback);
  if (image && result == 0) progress_display::show(1, 1);
  progress_display::finish();
  return result;
}

// What the host can tell of a failure's cause beyond the result's meaning; empty for nothing.
std::string failure_reason(int result, const ConvertRequest& request) {
  if (result == 4) {
    return open_failure_reason(request.input, request.password, request.options.page_ranges[0] != '\0');
  }
  if (result == 8) return output_failure_reason(request.output);
  return {};
}

void report_failure(int result, const ConvertRequest& request) {
  const std::string reason = failure_reason(result, request);
  std::fprintf(stderr, "morvent: conversion failed: result %d: %s%s%s\n", result, result_text(result),
               reason.empty() ? "" : ": ", reason.c_str());
}

// A Markdown document with images is written as a zip package beside the .md name asked for.
void report_markdown_package(const ConvertRequest& request) {
  if (!is_format(request, "md")) return;
  std::error_code error;
  const std::filesystem::path package = std::filesystem::path(request.output).replace_extension(".zip");
  if (std::filesystem::exists(request.output, error) || !std::filesystem::is_regular_file(package, error)) return;
  std::fprintf(stderr, "morvent: the document has images: the Markdown and its images are in '%s'\n",
               package.string().c_str());
}

}  // namespace

int run_convert(int argc, char** argv) {
  if (asks_for_help(argc, argv)) {
    std::fputs(kConvertUsage, results());
    return 0;
  }
  ConvertRequest request;
  if (!parse_arguments(argc, argv, request)) {
    std::fputs(kConvertUsage, stderr);
    return 2;
  }
  // Page images are moved onto their names once written.
  if (!is_format(request, "image") && !clear_previous_output(request.output)) return 1;
  cancel_on_interrupt();

  Zorv_Initialize(nullptr);
  Zorv_SetLogger(request.verbose, true);
  if (request.options.ocr) {
    // Without models the conversion runs without recognition; that is worth a word only when
    // recognition was asked for.
    const int models = Zorv_SetOrdaxisModel(request.models.c_str(), -1);
    if (models != 0 && request.ocr_asked) {
      std::fprintf(stderr, "morvent: AI models of '%s' not loaded: result %d: %s\n",
                   request.models.c_str(), models, result_text(models));
    }
  }
  std::vector<std::filesystem::path> numbered_images;
  const int result = convert(request, numbered_images);
  if (result != 0) report_failure(result, request);
  report_numbered_images(numbered_images);
  if (result == 0) report_markdown_package(request);
  Zorv_Release();
  return result == 0 ? 0 : 1;
}
