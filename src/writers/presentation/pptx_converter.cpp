/*
 * Turns the analysed pages into slides by feeding them to a marker, which collects them and writes
 * the package on Save. The marker needs its image folder, fonts and slide size before the first
 * page is appended. Per-page output uses a fresh marker for each page instead of the member.
 */
#include "writers/presentation/pptx_converter.h"

#include "morvent/error_code.h"
#include "writers/markup/markup_output.h"
#include "writers/presentation/pptx_marker.h"
#include "writers/presentation/pptx_units.h"

namespace morvent::conversion::ppt {

namespace {

void set_page_size(pptx_marker& marker, const nimbel::common::Page& page) {
  marker.SetPageSize(velppt::truncate_to_int(page.page_width), velppt::truncate_to_int(page.page_height));
}

}  // namespace

Pptx::Pptx(const std::string& input, const std::string& password, const std::string& output,
    const base::InternalConvertOptions& options)
    : Converter(input, password, output, nimbel::common::ConvertType::kPptx, options),
      marker(std::make_unique<pptx_marker>(output_path, this->options)) {
  marker->set_image_temp_path(file_manager.get_image_directory());
}

// Defined here because the header just declares the marker type, and the unique_ptr needs the
// complete type to delete it.
Pptx::~Pptx() = default;

int Pptx::save_document() {
  if (!running) return base::kCancelled;
  if (base::per_page_output_requested(options)) return save_page_by_page();
  // All slides of a presentation share one size, so the first page sets it; an empty document has
  // no front page to ask.
  if (!document.pages.empty()) set_page_size(*marker, document.pages.front());
  marker->set_fonts(font_manager.get());
  for (nimbel::common::Page& page : document.pages) {
    // Cancelling returns before Save is reached.
    if (cancel_requested()) return base::kCancelled;
    marker->AppendPage(&page);
  }
  return marker->Save();
}

// One package per page, each with the slide size of its own page.
int Pptx::save_page_by_page() {
  return save_pages_apart(document.pages, file_manager, output_path, ".pptx", cancel_question(),
                          [this](nimbel::common::Page& page, const std::string& path) {
                            // The member marker got its image folder in the constructor; this one
                            // needs the same set-up again.
                            pptx_marker page_marker(path, options);
                            page_marker.set_image_temp_path(file_manager.get_image_directory());
                            page_marker.set_fonts(font_manager.get());
                            set_page_size(page_marker, page);
                            page_marker.AppendPage(&page);
                            return page_marker.Save();
                          });
}

}  // namespace morvent::conversion::ppt
