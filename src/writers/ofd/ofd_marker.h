#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "pipeline/internal_convert_options.h"
#include "morvent/convert_options.h"
#include "writers/ofd/ofd_document.h"

namespace nimbel::common {
struct ImageObject;
struct Page;
}  // namespace nimbel::common

namespace morvent::conversion::ofd {

// The OFD page maker: writes each analysed page (its pictures, and its text at its place) into
// a package folder under the temporary image folder, then the document's own parts, and packs
// the folder into the ".ofd" file. Text that lies over a picture of the whole page is not
// painted: the picture shows it, the text makes it searchable. The text's font is the font
// file given (embedded, subset to the document's characters), else a font named only.
class ofd_marker {
 public:
  ofd_marker() = default;
  ofd_marker(const std::string& output_path, const base::InternalConvertOptions& options);
  ofd_marker(const ofd_marker&) = default;
  ofd_marker& operator=(const ofd_marker&) = default;

  // True for a picture over the whole page: it shows everything else on the page.
  static bool covers_page(const nimbel::common::ImageObject& image, const nimbel::common::Page& page);

  void set_image_temp_path(const std::string& path);
  void set_font_path(const std::string& path);

  // Writes the page's content; false when a file of it cannot be written.
  bool add_page(nimbel::common::Page& page);
  // Writes the document's parts and packs the package into the output path; false (with no
  // output left) when anything cannot be written, or when `cancelled` answers true before one
  // of the package's files is packed.
  bool save(const std::string& title, const std::function<bool()>& cancelled);

 private:
  std::string package_folder() const;
  // The document's one text font, made on first use.
  std::int64_t text_font();
  // Writes the font program (subset) into the resources; the font's name.
  std::string write_font_file(velofd::OfdFontResource& font) const;

  velofd::OfdDocument document_;
  std::string output_path_;
  std::string image_temp_path_;
  std::string font_path_;
  base::ConvertOptions options_{};
  std::set<std::uint32_t> code_points_;  // of all text written so far
  std::string content_digest_;           // of every page written so far
  float first_page_width_ = 0.0f;
  float first_page_height_ = 0.0f;
};

}  // namespace morvent::conversion::ofd
