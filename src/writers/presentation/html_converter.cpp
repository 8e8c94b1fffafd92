/*
 * Drives an HTML conversion from option flags to saved files. save_document settles the flags and
 * paths, write_pages sends each page to the chosen layout, and finish_documents saves what was
 * collected in the shared documents. The page numbers, the image counter and first_page_ are
 * fields that write_pages updates around each page, so the page and image writers depend on being
 * called from its loop.
 */
#include "writers/presentation/html_converter.h"

#include <filesystem>
#include <utility>

#include "model/vel_logger.h"
#include "morvent/error_code.h"

namespace morvent::conversion::html {

namespace {

std::string join(const std::string& folder, const std::string& name) {
  // Without the empty case a bare name would become "/navigation.htm", a path from the root.
  return folder.empty() ? name : folder + "/" + name;
}

}  // namespace

Html::Html(const std::string& input, const std::string& password, const std::string& output,
    const base::InternalConvertOptions& options)
    : Converter(input, password, output, nimbel::common::ConvertType::kHtml, options) {
  // Mode 3 sets both flags, mode 1 only the frames, mode 2 only the split; other values give a
  // single file.
  navigation_frames_ = options.html_output_mode == 1 || options.html_output_mode == 3;
  split_pages_ = options.html_output_mode == 2 || options.html_output_mode == 3;
  flow_layout_ = options.layout_mode == 1;
}

Html::~Html() = default;

void Html::set_outlines(std::vector<nimbel::common::Outline>&& outlines) {
  outlines_ = std::move(outlines);
}

int Html::save_document() {
  if (!running) return base::kCancelled;
  // Without an outline there is nothing to navigate, so mode 1 falls back to a single file and
  // mode 3 to split pages. This has to come before the paths and pages, which depend on the flag,
  // and set_outlines has to be called before it.
  navigation_frames_ = navigation_frames_ && !outlines_.empty();
  const std::filesystem::path output(output_path);
  output_file_name_ = output.filename().string();
  // For "out/report.html" the folder is "out/report" and the file name "report.html".
  html_output_folder_ = (output.parent_path() / output.stem()).string();
  bool folder_made = false;
  try {
    folder_made = utils::FileManager::creat_directory(html_output_folder_);
  } catch (const std::filesystem::filesystem_error& error) {
    log_format(kLogError, "Create HTML output folder failed. path={}, error={}",
               html_output_folder_, error.what());
    return base::kOutputCreateFailed;
  }
  if (navigation_frames_ || split_pages_) set_complex_mode_path();
  if (!write_pages()) {
    if (folder_made) utils::FileManager::remove_directory(html_output_folder_);
    return base::kCancelled;
  }
  finish_documents();
  return write_failed_ ? base::kOutputWriteFailed : base::kSuccess;
}

bool Html::write_pages() {
  const std::vector<nimbel::common::Page>& pages = document.pages;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (cancel_requested()) return false;
    ++image_page_counter_;
    if (first_page_number_ == -1) first_page_number_ = pages[i].number;
    // These are source page numbers, not positions: with pages 3, 5 and 8 selected, page 5 sees
    // first 3, previous 3 and next 8. -1 means there is no such page.
    next_page_number_ = i + 1 < pages.size() ? pages[i + 1].number : -1;
    if (flow_layout_) {
      process_free_layout_mode(pages[i], split_pages_);
    } else {
      process_page_layout_mode(pages[i], split_pages_);
    }
    previous_page_number_ = pages[i].number;
    // Cleared only after the page is written, because save_image reads it to choose the form of
    // the link.
    first_page_ = false;
  }
  return true;
}

void Html::finish_documents() {
  if (navigation_frames_ && split_pages_) {
    process_navigation_page();
    // Here the main document takes the output path itself; with frames alone it goes to
    // content.htm inside the folder.
    save(main_document_, output_path, "Save split HTML document failed. path={}");
  } else if (navigation_frames_) {
    process_navigation_page();
    process_main_page();
    save(main_document_, content_path_, "Save HTML content file failed. path={}");
  } else {
    save(main_document_, output_path, "Save HTML document failed. path={}");
  }
}

void Html::set_complex_mode_path() {
  navigation_path_ = join(html_output_folder_, "navigation.htm");
  content_path_ = join(html_output_folder_, "content.htm");
  std::error_code error;
  if (std::filesystem::is_directory(html_output_folder_, error)) {
    output_folder_name_ = std::filesystem::path(html_output_folder_).filename().string();
  }
  // The paths are for saving and the links are relative to the output file:
  // "out/report/navigation.htm" is linked as "report/navigation.htm". If the folder is not there,
  // the name stays empty and the link is the bare file name.
  navigation_link_ = join(output_folder_name_, "navigation.htm");
  content_link_ = join(output_folder_name_, "content.htm");
}

void Html::save(const HtmlDocument& target, const std::string& path, const char* message) {
  if (target.SaveToFile(path)) return;
  log_format(kLogError, message, path);
  write_failed_ = true;
}

}  // namespace morvent::conversion::html
