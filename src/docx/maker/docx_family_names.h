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
  bool is_last_asked(const nimbel::common::Style& style) const;

  std::unordered_map<std::string, std::string> names_;
  std::string key_;
  // The naming asked last (runs in a row mostly share one) and its answer in names_.
  std::string last_family_;
  std::string last_source_;
  std::string last_matched_;
  const std::string* last_answer_ = nullptr;
};

}  // namespace morvent::conversion::docx
