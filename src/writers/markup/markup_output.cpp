/*
 * Manages the output files of the markup writers when each page goes into its own file. The name
 * claimed for a single output is given up first, then each page gets a fresh name and goes to the
 * caller's save function. The list of successful paths exists so that a cancellation can take them
 * back.
 */
#include "writers/markup/markup_output.h"

#include <filesystem>

#include "model/vel_logger.h"
#include "morvent/error_code.h"

namespace morvent::conversion {

void remove_unwritten_output(const std::string& path) {
  std::error_code error;
  // The regular file test keeps directories out, and a size that cannot be read counts as not
  // empty, so the file stays.
  if (std::filesystem::is_regular_file(path, error) &&
      std::filesystem::file_size(path, error) == 0 && !error) {
    std::filesystem::remove(path, error);
  }
}

int save_pages_apart(std::vector<nimbel::common::Page>& pages, const utils::FileManager& files,
                     const std::string& claimed, const std::string& extension,
                     const std::function<bool()>& cancelled,
                     const std::function<int(nimbel::common::Page&, const std::string&)>& save) {
  remove_unwritten_output(claimed);
  int result = base::kSuccess;
  std::vector<std::string> written;
  for (nimbel::common::Page& page : pages) {
    if (cancelled()) {
      // Only pages saved successfully are in the list; cleaning up after a failed page is left to
      // `save`. Cancellation also replaces an earlier failure code.
      for (const std::string& path : written) utils::FileManager::remove_file(path);
      return base::kCancelled;
    }
    const std::string path = files.get_page_output_path(extension);
    int saved = base::kOutputCreateFailed;
    if (path.empty()) {
      log_format(kLogError, "No output name for page {} in {}", page.number,
                 files.get_parent_directory());
    } else {
      saved = save(page, path);
    }
    if (saved == base::kSuccess) written.push_back(path);
    // The first failure sticks: with results 0, 8, 0, 9 the function returns 8, while the pages
    // after the failure are still written.
    if (result == base::kSuccess) result = saved;
  }
  return result;
}

}  // namespace morvent::conversion
