#include "convert_command.h"

#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host_output.h"
#include "morvent/morvent_c.h"
#include "ocr_command.h"
#include "progress_display.h"
#include "result_text.h"
#include "source_diagnosis.h"

namespace {

using ConversionFunction = int (*)(const char*, const char*, const char*, CConvertOptions,
                                   CConvertCallback*);

struct Format {
  const char* name;
  ConversionFunction convert;
};

constexpr Format kFormats[] = {
    {"docx", Zorv_StartPDFToWord},     {"xlsx", Zorv_StartPDFToExcel},
    {"csv", Zorv_StartPDFToExcel},     {"pptx", Zorv_StartPDFToPpt},
    {"html", Zorv_StartPDFToHtml},     {"image", Zorv_StartPDFToImage},
    {"md", Zorv_StartPDFToMarkdown},   {"rtf", Zorv_StartPDFToRtf},
    {"txt", Zorv_StartPDFToTxt},       {"json", Zorv_StartPDFToJson},
    {"pdf", Zorv_StartPDFToSearchablePDF}, {"ofd", Zorv_StartPDFToOfd},
};

struct NamedCode {
  const char* name;
  int code;
};

// Image types in the order of the options record's codes.
constexpr NamedCode kImageTypes[] = {{"jpg", 0}, {"jpeg", 1}, {"jp2", 2},  {"png", 3}, {"bmp", 4},
                                     {"tiff", 5}, {"tga", 6},  {"gif", 7}, {"webp", 8}};

// OCR language names and the codes the AI library takes.
constexpr NamedCode kOCRLanguages[] = {
    {"zh-CN", 1}, {"zh-TW", 2}, {"en", 3},  {"ko", 4},  {"ja", 5},  {"hi", 7},  {"ru", 8},
    {"ar", 9},    {"ta", 10},   {"te", 11}, {"kn", 12}, {"th", 13}, {"el", 14},
};

constexpr int kMaxOCRLanguages = 32;

constexpr const char* kConvertUsage =
    "usage: morvent convert --to FORMAT [options] IN OUT   (an existing file OUT is replaced)\n"
    "  FORMAT: docx xlsx csv pptx html image md rtf txt json pdf ofd\n"
    "  --password P        password of the input PDF\n"
    "  --pages R           page ranges, for example 1-3,5 (default: every page)\n"
    "  --no-ocr            no text recognition: images and pages without a text layer\n"
    "                      convert as pictures (default: their text is recognised)\n"
    "  --ocr               also re-read text-layer characters without usable Unicode\n"
    "  --ocr-lang L[,L]    OCR languages: zh-CN zh-TW en ko ja hi ru ar ta te kn th el,\n"
    "                      or numeric codes (default en; turns recognition on)\n"
    "  --models DIR        AI model folder for OCR (default: the one installed beside the\n"
    "                      library)\n"
    "  --image-type T      page image type: jpg jpeg jp2 png bmp tiff tga gif webp\n"
    "                      (default png)\n"
    "  --layout L          flow: text flows in the body (DOCX default; HTML in reading order);\n"
    "                      fixed: objects stay where the page has them (DOCX text frames;\n"
    "                      HTML default)\n"
    "  --json-images       JSON: the result in a .zip with the page and figure images\n"
    "                      (default: the JSON file alone)\n"
    "  --verbose           also log the library's information records (default: warnings\n"
    "                      and errors), on standard error\n"
    "  --help, -h          print this text\n"
    "FORMAT is taken in any case. Progress goes to standard error: a bar on a terminal,\n"
    "otherwise one line at the end.\n";

volatile std::sig_atomic_t g_interrupted = 0;

void on_interrupt(int) { g_interrupted = 1; }

bool cancel_requested() { return g_interrupted != 0; }

const Format* find_format(std::string name) {
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const Format& format : kFormats) {
    if (name == format.name) return &format;
  }
  return nullptr;
}

// A page selection the library understands: pages ("5") and ranges ("1-3") counted from 1,
// separated by commas.
bool is_page_selection(const std::string& text) {
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string token = text.substr(start, comma - start);
    const std::size_t dash = token.find('-');
    const auto is_page = [](const std::string& number) {
      return !number.empty() && number.size() <= 9 && number.find_first_not_of("0123456789") == std::string::npos &&
             std::stol(number) >= 1;
    };
    const bool valid = dash == std::string::npos
                           ? is_page(token)
                           : is_page(token.substr(0, dash)) && is_page(token.substr(dash + 1));
    if (!valid) return false;
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

bool find_code(const NamedCode* table, std::size_t size, const std::string& name, int& code) {
  for (std::size_t i = 0; i < size; ++i) {
    if (name == table[i].name) {
      code = table[i].code;
      return true;
    }
  }
  char* end = nullptr;
  const long number = std::strtol(name.c_str(), &end, 10);
  if (name.empty() || *end != '\0' || number < 0 || number > 1000) return false;
  code = static_cast<int>(number);
  return true;
}

bool parse_languages(const std::string& list, std::vector<COCRLanguage>& languages) {
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t comma = list.find(',', start);
    const std::string name = list.substr(start, comma - start);
    int code = 0;
    if (!find_code(kOCRLanguages, std::size(kOCRLanguages), name, code)) return false;
    languages.push_back(code);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return !languages.empty() && languages.size() <= kMaxOCRLanguages;
}

bool copy_text(char* target, std::size_t size, const std::string& text) {
  if (text.size() >= size) return false;
  std::memcpy(target, text.c_str(), text.size() + 1);
  return true;
}

struct ConvertRequest {
  const Format* format = nullptr;
  std::string password;
  std::string input;
  std::string output;
  std::vector<COCRLanguage> languages;
  std::string models = installed_model_folder();
  bool verbose = false;
  bool ocr_asked = false;  // --ocr, --ocr-lang or --models given
  CConvertOptions options{};
  bool layout_given = false;
  bool json_images = false;
};

constexpr NamedCode kLayouts[] = {{"fixed", 0}, {"flow", 1}};

// OCR modes of the options record.
constexpr int kOcrPagesWithoutText = 1;
constexpr int kOcrPagesWithoutTextAndGarbledText = 2;

// The host's defaults: rule-based layout, images and annotations kept, text recognised on
// pages without a text layer (never on a page that has one), PNG page images at two pixels
// per point.
CConvertOptions default_options() {
  CConvertOptions options;
  std::memset(&options, 0, sizeof(options));
  options.extract_images = true;
  options.extract_annotations = true;
  options.image_scale = 2.0f;
  options.ocr = true;
  options.ocr_mode = kOcrPagesWithoutText;
  options.image_type = 3;
  return options;
}

// Fills `request` from the arguments after "convert"; false after a message on a bad one.
bool parse_arguments(int argc, char** argv, ConvertRequest& request) {
  request.options = default_options();
  std::vector<std::string> positional;
  for (int i = 0; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool has_value = i + 1 < argc;
    if (argument == "--to" && has_value) {
      request.format = find_format(argv[++i]);
      if (request.format == nullptr) {
        std::fprintf(stderr, "morvent: unknown format '%s'\n", argv[i]);
        return false;
      }
    } else if (argument == "--password" && has_value) {
      request.password = argv[++i];
    } else if (argument == "--pages" && has_value) {
      if (!is_page_selection(argv[++i])) {
        std::fprintf(stderr, "morvent: bad page selection '%s' (pages and ranges from 1, such as "
                     "1-3,5)\n", argv[i]);
        return false;
      }
      if (!copy_text(request.options.page_ranges, sizeof(request.options.page_ranges), argv[i])) {
        std::fputs("morvent: the page ranges are too long\n", stderr);
        return false;
      }
    } else if (argument == "--ocr") {
      request.options.ocr = true;
      request.options.ocr_mode = kOcrPagesWithoutTextAndGarbledText;
      request.ocr_asked = true;
    } else if (argument == "--no-ocr") {
      request.options.ocr = false;
    } else if (argument == "--ocr-lang" && has_value) {
      request.languages.clear();
      if (!parse_languages(argv[++i], request.languages)) {
        std::fprintf(stderr, "morvent: bad OCR language list '%s'\n", argv[i]);
        return false;
      }
      request.options.ocr = true;
      request.ocr_asked = true;
    } else if (argument == "--image-type" && has_value) {
      int code = 0;
      if (!find_code(kImageTypes, std::size(kImageTypes), argv[++i], code) || code > 8) {
        std::fprintf(stderr, "morvent: unknown image type '%s'\n", argv[i]);
        return false;
      }
      request.options.image_type = code;
    } else if (argument == "--models" && has_value) {
      request.models = argv[++i];
      request.ocr_asked = true;
    } else if (argument == "--layout" && has_value) {
      int code = 0;
      if (!find_code(kLayouts, std::size(kLayouts), argv[++i], code) || code > 1) {
        std::fprintf(stderr, "morvent: unknown layout '%s'\n", argv[i]);
        return false;
      }
      request.options.layout_mode = code;
      request.layout_given = true;
    } else if (argument == "--json-images") {
      request.json_images = true;
    } else if (argument == "--verbose") {
      request.verbose = true;
    } else if (argument.rfind("--", 0) == 0) {
      std::fprintf(stderr, "morvent: unknown or incomplete option '%s'\n", argument.c_str());
      return false;
    } else {
      positional.push_back(argument);
    }
  }
  if (request.format == nullptr) {
    std::fputs("morvent: --to FORMAT is missing\n", stderr);
    return false;
  }
  if (positional.size() != 2) {
    std::fprintf(stderr, "morvent: convert takes IN and OUT, %zu %s given\n", positional.size(),
                 positional.size() == 1 ? "was" : "were");
    return false;
  }
  request.input = positional[0];
  request.output = positional[1];
  if (!request.layout_given && std::strcmp(request.format->name, "docx") == 0) {
    request.options.layout_mode = 1;
  }
  if (std::strcmp(request.format->name, "csv") == 0) {
    request.options.sheet_csv = true;
    request.options.sheet_mode = 2;
  }
  if (std::strcmp(request.format->name, "txt") == 0) request.options.txt_table_row_mode = 1;
  if (std::strcmp(request.format->name, "json") == 0) {
    request.options.extract_images = request.json_images;
  }
  request.options.ocr_language_count = static_cast<int32_t>(request.languages.size());
  request.options.ocr_languages = request.languages.empty() ? nullptr : request.languages.data();
  return true;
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

bool asks_for_help(int argc, char** argv) {
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
  }
  return false;
}

// Runs the conversion with progress on standard error; returns the library's result code.
int convert(const ConvertRequest& request) {
  CConvertCallback callback{};
  callback.cancel = cancel_requested;
  callback.progress = progress_display::show;
  progress_display::begin();
  // The library reports no progress for an image, which converts as one page.
  const bool image = is_image_path(request.input);
  if (image) progress_display::show(0, 1);
  const int result = request.format->convert(request.input.c_str(), request.password.c_str(),
                                             request.output.c_str(), request.options, &callback);
  if (image && result == 0) progress_display::show(1, 1);
  progress_display::finish();
  return result;
}

void report_failure(int result, const ConvertRequest& request) {
  std::string detail;
  if (result == 4) {
    detail = ": " + open_failure_reason(request.input, request.password,
                                        request.options.page_ranges[0] != '\0');
  }
  std::fprintf(stderr, "morvent: conversion failed: result %d: %s%s\n", result,
               result_text(result), detail.c_str());
}

// A Markdown document with images is written as a zip package beside the .md name asked for.
void report_markdown_package(const ConvertRequest& request) {
  if (std::strcmp(request.format->name, "md") != 0) return;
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
  if (!clear_previous_output(request.output)) return 1;
  struct sigaction action {};
  action.sa_handler = on_interrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);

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
  const int result = convert(request);
  if (result != 0) report_failure(result, request);
  if (result == 0) report_markdown_package(request);
  Zorv_Release();
  return result == 0 ? 0 : 1;
}
