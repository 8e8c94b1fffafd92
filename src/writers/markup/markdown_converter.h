#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "pipeline/converter.h"

namespace velmarkdown {
class Markdown;
}  // namespace velmarkdown

namespace morvent::conversion::markdown {

// The Markdown converter: every page's layout objects become blocks of a Markdown document,
// saved as a zip package with its images; with per-page output one package per page.
class Markdown : public morvent::common::Converter {
 public:
  Markdown(const std::string& input, const std::string& password, const std::string& output,
      const base::InternalConvertOptions& options);
  ~Markdown() override;

  int save_document() override;

  // "#" and the three values as two (or more) lower-case hexadecimal digits each.
  static std::string RGBToHex(int red, int green, int blue);
  // The UTF-8 form of a wide text; surrogates and values above U+10FFFF are left out.
  static std::string UnicodeToUTF8(const std::wstring& text);
  // The UTF-8 bytes of one code point; empty for a surrogate or a value above U+10FFFF.
  static std::string ConvertWideCharToUTF8(wchar_t c);

 protected:
  // Appends the blocks of one page to the document (markdown_page_writer.cpp).
  void WritePage(nimbel::common::Page& page);

 private:
  int save_page_by_page();
  // The zip package of a single output: the output path with ".zip".
  std::string package_path() const;

  void WritePageObject(const nimbel::common::PageObject& object, const nimbel::common::Page& page);
  void WriteTextObjectToMd(const nimbel::common::TextObject& text);
  void WriteImageObjectToMd(const nimbel::common::ImageObject& image,
                            const nimbel::common::Page& page);
  void WriteTableObjectToMd(const nimbel::common::TableObject& table);
  void WriteListObjectToMd(const nimbel::common::ListObject& list);
  void WriteCatalogueObjectToTxt(const nimbel::common::CatalogueObject& catalogue);
  void WritePageEnd(int page_number);

  std::unique_ptr<velmarkdown::Markdown> document_;
  std::int32_t image_counter_ = 0;  // number of the next image work file, over all pages
  bool saved_ = false;              // the single package was written
};

}  // namespace morvent::conversion::markdown
