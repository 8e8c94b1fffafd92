#include "writers/markup/markdown_converter.h"

#include <filesystem>

#include "api/internal_convert_options.h"
#include "morvent/error_code.h"
#include "writers/markup/markdown_document.h"
#include "writers/markup/markup_output.h"

namespace morvent::conversion::markdown {

Markdown::Markdown(const std::string& input, const std::string& password, const std::string& output,
    const base::InternalConvertOptions& options)
    : Converter(input, password, output, nimbel::common::ConvertType::kMarkdown, options),
      document_(std::make_unique<velmarkdown::Markdown>()) {}

Markdown::~Markdown() = default;

int Markdown::save_document() {
  if (!running) return base::kCancelled;
  if (base::per_page_output_requested(options)) return save_page_by_page();
  for (nimbel::common::Page& page : document.pages) WritePage(page);
  return document_->Save(output_path);
}

// Each page's package is saved from a fresh document; the image counter runs on.
int Markdown::save_page_by_page() {
  const std::string claimed = std::filesystem::path(output_path).replace_extension(".zip").string();
  return save_pages_apart(document.pages, file_manager, claimed, ".zip",
                          [this](nimbel::common::Page& page, const std::string& package) {
                            document_ = std::make_unique<velmarkdown::Markdown>();
                            WritePage(page);
                            return document_->Save(package.substr(0, package.rfind('.')) + ".md");
                          });
}

}  // namespace morvent::conversion::markdown
