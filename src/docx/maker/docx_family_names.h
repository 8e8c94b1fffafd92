#pragma once

#include <string>
#include <unordered_map>

#include "model/text_model.h"

namespace morvent::conversion::docx {

// The Word family names of span styles, each font naming looked up once per document: the
// installed font list the lookup reads is loaded before any document is written.
class DocxFamilyNames {
 public:
  // font::WordFamilyName::of(style).
  const std::string& of(const nimbel::common::Style& style);

 private:
  std::unordered_map<std::string, std::string> names_;
  std::string key_;
};

}  // namespace morvent::conversion::docx
