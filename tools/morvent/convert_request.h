#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "morvent/morvent_c.h"
#include "ocr_command.h"

using ConversionFunction = int (*)(const char*, const char*, const char*, CConvertOptions,
                                   CConvertCallback*);

// An output format of `convert`: its name after --to and the library's conversion.
struct Format {
  const char* name;
  ConversionFunction convert;
};

// What the arguments of `convert` ask for.
struct ConvertRequest {
  const Format* format = nullptr;
  std::string password;
  std::string input;
  std::string output;
  // The extension OUT ends with unless it is a folder: ".docx", ".zip" for JSON with images,
  // the image type's for page images, ...
  std::string extension;
  std::vector<COCRLanguage> languages;
  std::string models = installed_model_folder();
  bool verbose = false;
  bool ocr_asked = false;  // --ocr, --ocr-lang or --models given
  CConvertOptions options{};
  bool layout_given = false;
  bool json_images = false;
};

// True when the request converts to the format of that name.
inline bool is_format(const ConvertRequest& request, const char* name) {
  return std::strcmp(request.format->name, name) == 0;
}
