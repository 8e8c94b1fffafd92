/*
 * Runs the extraction and page processing of a conversion one step at a time, so that a test can
 * look at the pages in between. The constructor picks the converter class and wraps it in Steps,
 * which joins that class to the small StepsBase interface; the public methods forward through one
 * pointer. The caller makes the calls itself, extract() before process_pages().
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "docx/docx_converter.h"
#include "morvent/error_code.h"
#include "pipeline/converter.h"

namespace morvent::testing {

// A converter that runs extraction and document processing only, for the given format: the DOCX
// converter's own passes for DOCX, the base's for the others.
class ProcessingConverter {
 public:
  ProcessingConverter(const std::string& input, const std::string& output, nimbel::common::ConvertType type,
                      const morvent::base::InternalConvertOptions& options) {
    // The DOCX class is built without a type argument, hence the two constructors of Steps.
    if (type == nimbel::common::ConvertType::kDocx) {
      steps_ = std::make_unique<Steps<conversion::docx::Docx>>(input, output, options);
    } else {
      steps_ = std::make_unique<Steps<common::Converter>>(input, output, type, options);
    }
  }

  int extract() { return steps_->parse_document_original_data(); }
  int process_pages() { return steps_->process_pages(); }
  // The converter's own vector, not a copy: changes made between the steps reach process_pages(),
  // and the reference ends with this object.
  std::vector<nimbel::common::Page>& pages() { return steps_->pages(); }
  // Still owned by the converter; null while its font manager is unset.
  const font::FontManager* fonts() const { return steps_->fonts(); }

 private:
  class StepsBase {
   public:
    // Needed because steps_ deletes the converter through this base.
    virtual ~StepsBase() = default;
    virtual int parse_document_original_data() = 0;
    virtual int process_pages() = 0;
    virtual std::vector<nimbel::common::Page>& pages() = 0;
    virtual const font::FontManager* fonts() const = 0;
  };

  template <typename Format>
  class Steps : public Format, public StepsBase {
   public:
    // Members of a class template are instantiated only when used, so a format needs to support
    // only the constructor it is built with.
    Steps(const std::string& input, const std::string& output, nimbel::common::ConvertType type,
          const morvent::base::InternalConvertOptions& options)
        : Format(input, "", output, type, options) {}
    Steps(const std::string& input, const std::string& output, const morvent::base::InternalConvertOptions& options)
        : Format(input, "", output, options) {}

    // Reports success without writing, so a step that gets as far as saving leaves no output file.
    int save_document() override { return morvent::base::kSuccess; }
    bool needs_pdf_source_object_index() const override { return true; }
    // The qualified name calls the format's version; unqualified, the override would call itself
    // without end.
    int parse_document_original_data() override { return Format::parse_document_original_data(); }
    int process_pages() override { return Format::process_pages(); }
    // The base depends on the template parameter, so its members are found only through this->.
    std::vector<nimbel::common::Page>& pages() override { return this->document.pages; }
    const font::FontManager* fonts() const override { return this->font_manager.get(); }
  };

  std::unique_ptr<StepsBase> steps_;
};

}  // namespace morvent::testing
