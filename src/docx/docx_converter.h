#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analysis/page_numbers/page_num_series.h"
#include "api/converter.h"
#include "docx/docx_output_inputs.h"

namespace morvent::conversion::docx {

// The DOCX converter.
class Docx : public morvent::common::Converter {
 public:
  // The running page-number series of the document; present once the document is prepared.
  struct PageNumberSeriesContext {
    std::vector<morvent::conversion::common::PageNumSeries> series;
  };

  Docx(const std::string& input, const std::string& password, const std::string& output,
      const base::InternalConvertOptions& options);
  ~Docx() override;

  int prepare_document_for_save() override;
  int save_document() override;
  // The DOCX writer ties its output to source objects.
  bool needs_pdf_source_object_index() const override;

  bool save_all_pages_document(const std::string& path, const PageNumberSeriesContext& context,
                               const std::string& language);

 private:
  int save_page_by_page(const std::string& language);

  DocxOutputInputs output_inputs;
  std::unique_ptr<PageNumberSeriesContext> page_number_series;
};

}  // namespace morvent::conversion::docx
