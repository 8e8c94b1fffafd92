#pragma once

#include <vector>

#include "model/enums.h"
#include "model/page.h"

namespace morvent::utils {

class DocumentLanguage {
 public:
  // The document's default language by a vote over all its text: each run of Latin letters and
  // each kana, Hangul, Thai or Han character votes for its language (Han by the OCR flag, the
  // span's style language and the default); the most votes win, the default on a tie it is
  // part of, else the smallest language value. Without votes the default (5 read as 2) stays.
  // has_text, when given, tells whether any vote was counted.
  static nimbel::common::FontLanguage resolve_document_text_language(
      const std::vector<nimbel::common::Page>& pages, nimbel::common::FontLanguage default_language,
      bool* has_text);
};

}  // namespace morvent::utils
