#include "writers/markup/markdown_converter.h"

#include <filesystem>

#include "pipeline/internal_convert_options.h"
#include "model/vel_logger.h"
#include "morvent/error_code.h"
#include "writers/markup/markdown_document.h"
#include "writers/markup/markup_output.h"

namespace morvent::conversion::markdown {

Markdown::Markdown(const std::string& input, const std::string& password, const std::string& output,
    const base::InternalConvertOptions& options)
    : Converter(input, password, output, nimbel::common::ConvertType::kMarkdown, options),
      document_(std::make_unique<velmarkdown::Markdown>()) {}

// The base discards an unwritten ".md" name; the name this converter claimed is the package's,
// left empty when the document was saved as Markdown text alone.
Markdown::~Markdown() {
  try {
    remove_unwritten_output(package_path());
  } catch (const std::exception& error) {
    log_format(kLogError, "Markdown package name not released: {}", error.what());
  }
}

std::string Markdown::package_path() const {
  return std::filesystem::path(output_path).replace_extension(".zip").string();
}

int Markdown::save_document() {
  if (!running) return base::kCancelled;
  if (base::per_page_output_requested(options)) return save_page_by_page();
  for (nimbel::common::Page& page : document.pages) {
    if (cancel_requested()) return base::kCancelled;
    WritePage(page);
  }
  return document_->Save(output_path);
}

// Each page's package is saved from a fresh document; the image counter runs on.
int Markdown::save_page_by_page() {
  return save_pages_apart(document.pages, file_manager, package_path(), ".zip", cancel_question(),
                          [this](nimbel::common::Page& page, const std::string& package) {
                            document_ = std::make_unique<velmarkdown::Markdown>();
                            WritePage(page);
                            return document_->SavePackage(package.substr(0, package.rfind('.')) + ".md");
                          });
}

}  // namespace morvent::conversion::markdown
