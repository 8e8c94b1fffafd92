#pragma once

#include <string>
#include <vector>

#include "pipeline/converter.h"
#include "writers/presentation/html_document.h"

namespace morvent::conversion::html {

// The HTML converter: pages in the page layout (a bordered box per page, objects placed in
// points) or the flow layout (objects in reading order), as one file, as frames with a
// navigation built from the outline, as one file per page, or both; images beside them.
class Html : public morvent::common::Converter {
 public:
  Html(const std::string& input, const std::string& password, const std::string& output,
      const base::InternalConvertOptions& options);
  ~Html() override;

  // 0; 1 when cancelled (nothing written, the images folder it made removed); 8 when the
  // output folder cannot be made; 9 when a file could not be written (the others are still
  // written).
  int save_document() override;
  void set_outlines(std::vector<nimbel::common::Outline>&& outlines) override;

  // From the options: `html_mode` 1 or 3, 2 or 3; `layout_mode` 1 (flow) or 0 (page layout).
  bool navigation() const { return navigation_frames_; }
  bool split_pages() const { return split_pages_; }
  int layout() const { return flow_layout_ ? 1 : 0; }

 private:
  using HtmlDocument = velhtml::HtmlDocument;
  using HtmlElement = velhtml::HtmlElement;

  // The pages' content and images; false when the conversion is cancelled between pages.
  bool write_pages();
  void finish_documents();
  void set_complex_mode_path();
  // Saves `document` to `path`; a failure is logged with `message` and remembered.
  void save(const HtmlDocument& document, const std::string& path, const char* message);

  // Navigation and links (html_navigation.cpp).
  void process_navigation_page();
  void process_main_page();
  void make_navigation(HtmlElement parent, const std::vector<nimbel::common::Outline>& entries,
                       int depth) const;
  void set_controll_panel(HtmlElement body, int previous, int first, int next,
                          bool navigation) const;

  // One page in either layout (html_page_content.cpp).
  void process_page_layout_mode(const nimbel::common::Page& page, bool split);
  void process_free_layout_mode(const nimbel::common::Page& page, bool split);
  // The document a page goes into: a fresh one of its own or the main document.
  HtmlDocument& page_document(bool split, HtmlDocument& own);
  // The page links and, for a page in a document of its own, its part file.
  void finish_page(const nimbel::common::Page& page, HtmlDocument& target);
  HtmlElement append_page_areas(const nimbel::common::Page& page, const HtmlDocument& document);
  void append_fat(HtmlElement parent, const nimbel::common::FatObject& fat, int& image_number);

  // Tables (html_table.cpp).
  void append_table(HtmlElement parent, const nimbel::common::PageObject& object,
                    int& image_number, bool flow);
  void append_cell_images(HtmlElement cell, const nimbel::common::TableObject& table,
                          std::size_t index, std::vector<bool>& placed, int& image_number);

  // Images (html_images.cpp); an image is written only when its file was saved.
  void append_image(HtmlElement parent, const nimbel::common::ImageObject& image, int n);
  // An image placed at `rect` rather than its own rectangle.
  void append_image_at(HtmlElement parent, const nimbel::common::ImageObject& image, int n,
                       const nimbel::common::Rect& rect);
  void append_image(HtmlElement parent, const nimbel::common::PageObject& object, int n,
                    bool use_rect, const nimbel::common::Rect& rect);
  void append_flow_image(HtmlElement parent, const nimbel::common::PageObject& object, int n);
  // The `src` of image `n` of the current page once its file is saved; empty when it is not.
  std::string save_image(const nimbel::common::ImageObject& image, int n) const;

  bool navigation_frames_ = false;
  bool split_pages_ = false;
  bool first_page_ = true;
  bool flow_layout_ = false;
  int first_page_number_ = -1;
  int previous_page_number_ = -1;
  int next_page_number_ = -1;
  HtmlDocument main_document_{false};
  HtmlDocument frameset_document_{true};
  HtmlDocument navigation_document_{false};
  std::string html_output_folder_;
  std::string output_folder_name_;
  std::string output_file_name_;
  std::string navigation_path_;
  std::string navigation_link_;
  std::string content_path_;
  std::string content_link_;
  int image_page_counter_ = 1;
  std::vector<nimbel::common::Outline> outlines_;
  bool write_failed_ = false;
};

}  // namespace morvent::conversion::html
