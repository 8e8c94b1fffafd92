#pragma once

#include <string>
#include <vector>

#include "pipeline/converter.h"
#include "writers/spreadsheet/txt_maker.h"

namespace morvent::conversion {

// The plain-text converter: the analysed pages as one UTF-8 text file, or one file per page.
class Txt : public morvent::common::Converter {
 public:
  Txt(const std::string& input, const std::string& password, const std::string& output,
      const base::InternalConvertOptions& options);
  ~Txt() override;

  // 0; 1 when cancelled (files this step wrote are removed); 8 when a file cannot be written.
  int save_document() override;

 private:
  int save_whole_document();
  // One file per page, named after the input's stem with the "(n)" counter; a page that fails
  // does not stop the others.
  int save_page_by_page();

  TxtMaker maker;
};

}  // namespace morvent::conversion
