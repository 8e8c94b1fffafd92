#include "page_images.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "page_selection.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSuccess = 0;
constexpr int kOutputCreateFailed = 8;
constexpr int kOutputWriteFailed = 9;

// Where the images go: a folder (empty for the working folder), the stem their names start
// with, and whether each name carries its page number.
struct Destination {
  fs::path folder;
  std::string stem;
  bool numbered = false;
};

bool is_folder(const std::string& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

fs::path destination_folder(const ConvertRequest& request) {
  const fs::path output = request.output;
  return is_folder(request.output) ? output : output.parent_path();
}

Destination destination(const ConvertRequest& request, std::size_t page_count) {
  if (is_folder(request.output)) return {request.output, fs::path(request.input).stem().string(), true};
  return {destination_folder(request), fs::path(request.output).stem().string(), page_count > 1};
}

// A private folder beside the images, removed with whatever is left in it.
class StagingFolder {
 public:
  explicit StagingFolder(const fs::path& beside) {
    std::string pattern = ((beside.empty() ? fs::path(".") : beside) / ".morvent-pages-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~StagingFolder() {
    std::error_code error;
    if (!path_.empty()) fs::remove_all(path_, error);
  }
  StagingFolder(const StagingFolder&) = delete;
  StagingFolder& operator=(const StagingFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The pages the library wrote, in the order it wrote them.
std::vector<int> converted_pages(const ConvertRequest& request) {
  const int page_count = Zorv_GetPageCount(request.input.c_str(), request.password.c_str());
  const std::string selection = request.options.page_ranges;
  const std::vector<PageRange> ranges =
      selection.empty() ? std::vector<PageRange>{} : parse_page_selection(selection).value_or(std::vector<PageRange>{});
  return selected_pages(ranges, page_count);
}

// The library names the images in its folder after IN's stem, the n-th after the first with
// "(n)" before the extension.
fs::path staged_image(const ConvertRequest& request, const std::string& folder, std::size_t n) {
  std::string name = fs::path(request.input).stem().string();
  if (n > 0) name.append("(").append(std::to_string(n)).append(")");
  return fs::path(folder) / name.append(request.extension);
}

fs::path target_image(const ConvertRequest& request, const Destination& where, int page) {
  if (!where.numbered) return request.output;
  return where.folder / (where.stem + "-" + std::to_string(page) + request.extension);
}

// Moves the staged images onto their names; on a failure the ones moved are removed again.
bool move_into_place(const ConvertRequest& request, const std::string& staging, const std::vector<fs::path>& targets) {
  std::vector<fs::path> moved;
  for (std::size_t n = 0; n < targets.size(); ++n) {
    std::error_code error;
    fs::rename(staged_image(request, staging, n), targets[n], error);
    if (error) {
      std::fprintf(stderr, "morvent: '%s' cannot be written: %s\n", targets[n].c_str(), error.message().c_str());
      for (const fs::path& path : moved) fs::remove(path, error);
      return false;
    }
    moved.push_back(targets[n]);
  }
  return !targets.empty();
}

}  // namespace

int convert_page_images(const ConvertRequest& request, CConvertCallback& callback, std::vector<fs::path>& numbered) {
  const StagingFolder staging(destination_folder(request));
  if (staging.path().empty()) return kOutputCreateFailed;
  const int result = request.format->convert(request.input.c_str(), request.password.c_str(), staging.path().c_str(),
                                             request.options, &callback);
  if (result != kSuccess) return result;
  const std::vector<int> pages = converted_pages(request);
  const Destination where = destination(request, pages.size());
  std::vector<fs::path> targets;
  for (const int page : pages) targets.push_back(target_image(request, where, page));
  if (!move_into_place(request, staging.path(), targets)) return kOutputWriteFailed;
  if (where.numbered) numbered = targets;
  return kSuccess;
}

void report_numbered_images(const std::vector<fs::path>& images) {
  if (images.empty()) return;
  const std::size_t files = std::set<fs::path>(images.begin(), images.end()).size();
  if (files == 1) {
    std::fprintf(stderr, "morvent: the page image is '%s'\n", images.front().c_str());
  } else {
    std::fprintf(stderr, "morvent: %zu page images written: '%s' ... '%s'\n", files, images.front().c_str(),
                 images.back().c_str());
  }
}
