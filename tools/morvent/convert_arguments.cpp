/*
 * Turns the words after "convert" into a filled ConvertRequest, or prints a message on standard
 * error and returns false. parse_arguments starts from the host's defaults, lets parse_option
 * change them word by word, then requires a format and exactly two positional words. What depends
 * on the format is settled by apply_format once all words are read, so --to may stand before or
 * after other options. check_output comes last because it needs the extension chosen there.
 */
#include "convert_arguments.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "page_selection.h"

namespace {

// Names are in lower case because find_format lowers only the name it is given. xlsx and csv share
// one function; apply_format sets the sheet options that tell them apart. Except for image and
// json, the name after a dot is also the output extension.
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

// Image types in the order of the options record's codes; each name is also the extension of
// its files.
constexpr NamedCode kImageTypes[] = {{"jpg", 0}, {"jpeg", 1}, {"jp2", 2},  {"png", 3}, {"bmp", 4},
                                     {"tiff", 5}, {"tga", 6},  {"gif", 7}, {"webp", 8}};

// OCR language names and the codes the AI library takes.
constexpr NamedCode kOCRLanguages[] = {
    {"zh-CN", 1}, {"zh-TW", 2}, {"en", 3},  {"ko", 4},  {"ja", 5},  {"hi", 7},  {"ru", 8},
    {"ar", 9},    {"ta", 10},   {"te", 11}, {"kn", 12}, {"th", 13}, {"el", 14},
};

constexpr int kMaxOCRLanguages = 32;

constexpr NamedCode kLayouts[] = {{"fixed", 0}, {"flow", 1}};

// OCR modes of the options record.
constexpr int kOcrPagesWithoutText = 1;
constexpr int kOcrPagesWithoutTextAndGarbledText = 2;

// The page image type the options record starts with (png).
constexpr int kDefaultImageType = 3;

// Works on its own copy of the name, so "DOCX" finds docx. The result points into kFormats and
// stays valid for the whole run; null means no such format.
const Format* find_format(std::string name) {
  // std::tolower is undefined for most negative values, which a plain char may hold for bytes
  // above 127, hence the inner cast.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const Format& format : kFormats) {
    if (name == format.name) return &format;
  }
  return nullptr;
}

// Tries the table first, by exact name, then reads the name as a number. That number need not be
// in the table, so callers with a closed set of codes check the range themselves.
bool find_code(const NamedCode* table, std::size_t size, const std::string& name, int& code) {
  for (std::size_t i = 0; i < size; ++i) {
    if (name == table[i].name) {
      code = table[i].code;
      return true;
    }
  }
  char* end = nullptr;
  const long number = std::strtol(name.c_str(), &end, 10);
  // An empty name also leaves `end` at a terminator, so it needs its own test. "12x" stops at the
  // x and is refused; "-1" and "1001" are out of range. The upper bound also keeps the cast to int
  // exact.
  if (name.empty() || *end != '\0' || number < 0 || number > 1000) return false;
  code = static_cast<int>(number);
  return true;
}

// Appends one code per item: "en,ja" gives 3 and 5. An empty item fails in find_code, so an empty
// list and "en," are both refused; for the latter, start reaches 3, the list's size, which the
// loop condition still admits.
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
  // The terminator needs a byte too: a 10-byte target takes at most 9 characters. Longer text is
  // refused whole, since a page list cut from "1-12" to "1-1" would select other pages.
  if (text.size() >= size) return false;
  std::memcpy(target, text.c_str(), text.size() + 1);
  return true;
}

// The host's defaults: rule-based layout, images and annotations kept, text recognised on
// pages without a text layer (never on a page that has one), PNG page images at two pixels
// per point.
CConvertOptions default_options() {
  CConvertOptions options;
  // Fields not set below stay zero: page_ranges is empty, which failure_reason takes as no
  // selection, and layout_mode is fixed.
  std::memset(&options, 0, sizeof(options));
  options.extract_images = true;
  options.extract_annotations = true;
  options.image_scale = 2.0f;
  options.ocr = true;
  options.ocr_mode = kOcrPagesWithoutText;
  options.image_type = kDefaultImageType;
  return options;
}

// What the library writes for the format: the corrections of the options and the extension of
// the output file.
void apply_format(ConvertRequest& request) {
  // Flow is only a default: layout_given protects an explicit "--layout fixed", whose code 0 looks
  // the same as an unset layout_mode.
  if (!request.layout_given && is_format(request, "docx")) request.options.layout_mode = 1;
  if (is_format(request, "csv")) {
    request.options.sheet_csv = true;
    request.options.sheet_mode = 2;
  }
  if (is_format(request, "txt")) request.options.txt_table_row_mode = 1;
  if (is_format(request, "json")) request.options.extract_images = request.json_images;
  request.options.ocr_language_count = static_cast<int32_t>(request.languages.size());
  // The options borrow the storage of request.languages, so the vector must stay unchanged and
  // alive until the conversion ends. Setting the pointer earlier would let a later --ocr-lang move
  // the storage away from it.
  request.options.ocr_languages = request.languages.empty() ? nullptr : request.languages.data();
  if (is_format(request, "image")) {
    // The code serves directly as an index, so each row of kImageTypes must stand at the position
    // of its code, without gaps; code 3 gives ".png".
    request.extension = std::string(".") + kImageTypes[request.options.image_type].name;
  } else if (is_format(request, "json")) {
    request.extension = request.json_images ? ".zip" : ".json";
  } else {
    request.extension = std::string(".") + request.format->name;
  }
}

bool ends_with(const std::string& text, const std::string& end) {
  return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// OUT is written as given, so it must name a file of the format, or a folder to write into;
// it must not be IN, which a replaced OUT would remove.
bool check_output(const ConvertRequest& request) {
  std::error_code error;
  // With an error code passed in, an OUT that does not exist yet gives false instead of throwing,
  // and the check goes on to its name.
  if (std::filesystem::equivalent(request.input, request.output, error)) {
    std::fprintf(stderr, "morvent: OUT '%s' is the input file\n", request.output.c_str());
    return false;
  }
  if (std::filesystem::is_directory(request.output, error) || ends_with(request.output, request.extension)) {
    return true;
  }
  std::fprintf(stderr, "morvent: OUT '%s' must end with '%s' for --to %s, or name an existing folder\n",
               request.output.c_str(), request.extension.c_str(), request.format->name);
  return false;
}

// Takes the option at argv[i] (and its value, advancing i); false after a message on a bad
// one. Anything not an option goes to `positional`.
bool parse_option(int argc, char** argv, int& i, ConvertRequest& request, std::vector<std::string>& positional) {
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
    if (!parse_page_selection(argv[++i])) {
      std::fprintf(stderr, "morvent: bad page selection '%s' (pages and ascending ranges from 1, such as "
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
    // ocr_asked changes no conversion setting; it makes run_convert report AI models that fail to
    // load, which it otherwise passes over in silence.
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
    // find_code lets numbers up to 1000 through, but apply_format indexes kImageTypes with this
    // code, so with nine rows "8" is taken and "9" refused.
    if (!find_code(kImageTypes, std::size(kImageTypes), argv[++i], code) || code >= static_cast<int>(std::size(kImageTypes))) {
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
    // The next branch also catches options that need a value but stand last, since their own
    // branches require has_value. Its rfind from position 0 tests only for a prefix, so "-x"
    // counts as positional.
    request.verbose = true;
  } else if (argument.rfind("--", 0) == 0) {
    std::fprintf(stderr, "morvent: unknown or incomplete option '%s'\n", argument.c_str());
    return false;
  } else {
    positional.push_back(argument);
  }
  return true;
}

}  // namespace

// The names here are written out by hand, so a change to kFormats, kOCRLanguages, kImageTypes or
// kLayouts needs the same change in this text. The header's extern declaration gives the constant
// external linkage, which a namespace-scope const lacks by default.
const char* const kConvertUsage =
    "usage: morvent convert --to FORMAT [options] IN OUT\n"
    "  FORMAT: docx xlsx csv pptx html image md rtf txt json pdf ofd\n"
    "  OUT: a file named with the format's extension (.docx, .csv, ...; .zip with\n"
    "       --json-images; the image type's for image), replaced when it exists; or an\n"
    "       existing folder, where the output is named after IN\n"
    "  --password P        password of the input PDF\n"
    "  --pages R           page ranges, for example 1-3,5 (default: every page)\n"
    "  --no-ocr            no text recognition: images and pages without a text layer\n"
    "                      convert as pictures (default: their text is recognised)\n"
    "  --ocr               also re-read text-layer runs whose codes are not text\n"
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
    "FORMAT is taken in any case. Page images of several pages go beside OUT, numbered by\n"
    "page (x.png gives x-1.png, x-2.png, ...), or into the folder OUT (IN's name, numbered).\n"
    "Progress goes to standard error: a bar on a terminal, otherwise one line at the end.\n";

bool asks_for_help(int argc, char** argv) {
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
  }
  return false;
}

bool parse_arguments(int argc, char** argv, ConvertRequest& request) {
  request.options = default_options();
  std::vector<std::string> positional;
  for (int i = 0; i < argc; ++i) {
    // parse_option moves i onto any value it takes, so the loop's own step then reaches the next
    // unread word.
    if (!parse_option(argc, argv, i, request, positional)) return false;
  }
  // Must come before apply_format and check_output, which read the format's name through this
  // pointer.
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
  apply_format(request);
  return check_output(request);
}
