#include "model/file_manager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "model/string_utils.h"
#include "model/vel_logger.h"
#include "model/zip_writer.h"
#include "morvent/error_code.h"

namespace morvent::utils {
namespace {

namespace fs = std::filesystem;
using nimbel::common::ConvertType;

constexpr const char* kWorkDirectoryPrefix = "vel_";
constexpr const char* kImageDirectoryName = "image";
constexpr mode_t kOwnerOnly = 0700;
constexpr mode_t kNewFileMode = 0666;       // narrowed by the process umask
constexpr mode_t kNewDirectoryMode = 0777;  // narrowed by the process umask
constexpr int kLastNumber = 2147483646;
constexpr int kWorkDirectoryAttempts = 1000;
constexpr std::size_t kShortestImageOutput = 6;

fs::path to_path(const std::string& text) { return StringUtils::u8str_to_path(text); }
std::string to_text(const fs::path& path) { return StringUtils::path_to_u8str(path); }

bool ends_with(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string numbered(const std::string& stem, int n) {
  return stem + "(" + std::to_string(n) + ")";
}

std::string steady_clock_ticks() {
  const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  return std::to_string(ticks.count());
}

// The file suffix of a page-image type; unknown values mean ".jpg".
std::string image_suffix(std::int32_t image_type) {
  static constexpr const char* kSuffixes[] = {".jpg", ".jpeg", ".jp2", ".png", ".bmp",
                                              ".tiff", ".tga", ".gif", ".webp"};
  const bool known = image_type >= 0 && image_type < static_cast<std::int32_t>(std::size(kSuffixes));
  return known ? kSuffixes[image_type] : kSuffixes[0];
}

// Creates `path` exclusively. True when created; false when something of that name exists.
bool create_file_exclusively(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  if (errno == EEXIST) return false;
  throw fs::filesystem_error("cannot create the output file", to_path(path),
                             std::error_code(errno, std::generic_category()));
}

// Creates the folder `path` exclusively with `mode` (narrowed by the umask). True when
// created; false when something of that name exists.
bool create_directory_exclusively(const std::string& path, mode_t mode) {
  if (::mkdir(path.c_str(), mode) == 0) return true;
  if (errno == EEXIST) return false;
  throw fs::filesystem_error("cannot create the folder", to_path(path),
                             std::error_code(errno, std::generic_category()));
}

// The numbering loop shared by the unique-name functions: `taken(candidate)` decides whether
// the candidate is in use (claiming it when it is free).
template <typename Taken>
std::string first_free(const std::string& base, std::string& stem, const std::string& ext,
                       Taken&& taken) {
  const std::string given = stem;
  std::string candidate = base + "/" + stem + ext;
  for (int n = 1; taken(candidate) && n <= kLastNumber; ++n) {
    stem = numbered(given, n);
    candidate = base + "/" + stem + ext;
  }
  return candidate;
}

}  // namespace

int OutputPathError::result_code() const { return base::kOutputCreateFailed; }

FileManager::FileManager(const std::string& input_file) { set_input_file(input_file); }

FileManager::~FileManager() { remove_temp_directory(); }

FileManager::FileManager(FileManager&& other) noexcept
    : input_file_(std::move(other.input_file_)),
      root_directory_(std::move(other.root_directory_)),
      parent_directory_(std::move(other.parent_directory_)),
      image_directory_(std::exchange(other.image_directory_, {})),
      temp_directory_(std::exchange(other.temp_directory_, {})),
      file_name_(std::move(other.file_name_)) {}

FileManager& FileManager::operator=(FileManager&& other) noexcept {
  if (this != &other) {
    remove_temp_directory();
    input_file_ = std::move(other.input_file_);
    root_directory_ = std::move(other.root_directory_);
    parent_directory_ = std::move(other.parent_directory_);
    image_directory_ = std::exchange(other.image_directory_, {});
    temp_directory_ = std::exchange(other.temp_directory_, {});
    file_name_ = std::move(other.file_name_);
  }
  return *this;
}

void FileManager::set_input_file(const std::string& path) {
  remove_temp_directory();
  input_file_ = path;
  root_directory_ = to_text(to_path(path).parent_path());
  file_name_ = to_text(to_path(path).stem());
}

std::string FileManager::set_output_directory(const base::ConvertOptions& options,
                                              ConvertType type, const std::string& output,
                                              const std::vector<int>& selected_pages) {
  if (is_directory(output)) {
    parent_directory_ = output;
  } else {
    const fs::path parent = to_path(output).parent_path();
    // An output without a folder part lies in the current directory.
    parent_directory_ = parent.empty() ? "." : to_text(parent);
  }
  std::string result = output_for_format(options, type, output, selected_pages);
  create_work_directory();
  return result;
}

std::string FileManager::output_for_format(const base::ConvertOptions& options, ConvertType type,
                                           const std::string& output,
                                           const std::vector<int>& selected_pages) {
  switch (type) {
    case ConvertType::kDocx: return file_rule(output, ".docx");
    case ConvertType::kXlsx:
      if (!options.sheet_csv) return file_rule(output, ".xlsx");
      if (options.sheet_mode == 2) return file_rule(output, ".csv");
      return csv_folder_rule(options, output);
    case ConvertType::kPptx: return file_rule(output, ".pptx");
    case ConvertType::kHtml: return file_rule(output, ".html");
    case ConvertType::kMarkdown: return markdown_rule(output);
    case ConvertType::kImage: return image_rule(options, output, selected_pages);
    case ConvertType::kRtf: return file_rule(output, ".rtf");
    case ConvertType::kText: return file_rule(output, ".txt");
    case ConvertType::kJson: return file_rule(output, options.extract_images ? ".zip" : ".json");
    case ConvertType::kSearchablePdf: return file_rule(output, ".pdf");
    case ConvertType::kOfd: return file_rule(output, ".ofd");
  }
  return output;
}

// True when `output` cannot be used as given for extension `ext`: it names another kind of
// file, an existing file, or a folder (whatever its length).
bool FileManager::needs_unique_name(const std::string& output, const std::string& ext) {
  const bool other_name = output.size() > ext.size() && !ends_with(output, ext);
  return other_name || is_file(output) || is_directory(output);
}

// `output` when it can be used as given; otherwise a claimed unique name after the input's
// stem in the output folder.
std::string FileManager::file_rule(const std::string& output, const std::string& ext) {
  require_parent_directory();
  if (!needs_unique_name(output, ext)) return output;
  return claim_unique_filename(parent_directory_, file_name_, ext);
}

// Named so that both forms the Markdown writer may produce, the text and the zip package, are
// free; the package's name is claimed.
std::string FileManager::markdown_rule(const std::string& output) {
  require_parent_directory();
  if (!needs_unique_name(output, ".md")) return output;
  if (!is_directory(parent_directory_)) return {};
  const std::string package =
      first_free(parent_directory_, file_name_, ".zip", [](const std::string& candidate) {
        const std::string text = candidate.substr(0, candidate.rfind('.')) + ".md";
        return fs::exists(fs::symlink_status(to_path(text))) || !create_file_exclusively(candidate);
      });
  return package.substr(0, package.rfind('.')) + ".md";
}

std::string FileManager::csv_folder_rule(const base::ConvertOptions& options,
                                         const std::string& output) {
  std::string folder;
  if (is_directory(parent_directory_) && !is_directory(output)) {
    folder = output;
  } else if (options.output_subdirectory) {
    folder = get_unique_directoryname(parent_directory_ + "/" + file_name_, file_name_);
  } else {
    folder = parent_directory_;
  }
  fs::create_directories(to_path(folder));
  parent_directory_ = folder;
  return get_unique_filename(folder, file_name_, ".xlsx");
}

std::string FileManager::image_rule(const base::ConvertOptions& options, const std::string& output,
                                    const std::vector<int>& selected_pages) {
  // Before the source is open the pages are unknown: decide nothing and create nothing yet;
  // the converter asks again once the pages are known.
  if (selected_pages.empty()) return output;
  if (selected_pages.size() > 1) {
    fs::create_directories(to_path(output));
    parent_directory_ = output;
    return output;
  }
  require_parent_directory();
  const std::string suffix = image_suffix(options.image_type);
  if (output.size() < kShortestImageOutput || !ends_with(output, suffix) || is_file(output) ||
      is_directory(output)) {
    return claim_unique_filename(parent_directory_, file_name_, suffix);
  }
  return output;
}

std::string FileManager::get_page_output_path(const std::string& ext) const {
  std::string stem = file_name_;
  return get_unique_filename(parent_directory_, stem, ext);
}

void FileManager::require_parent_directory() const {
  if (is_directory(parent_directory_)) return;
  throw OutputPathError("The output folder does not exist: " + parent_directory_);
}

// A new owner-only work directory with its "image" folder, replacing the current one.
void FileManager::create_work_directory() {
  remove_temp_directory();
  temp_directory_.clear();
  image_directory_.clear();
  const std::string temp = get_platform_temp_path();
  const fs::path base = to_path(temp.empty() ? parent_directory_ : temp);
  fs::create_directories(base);
  for (int attempt = 0; attempt < kWorkDirectoryAttempts; ++attempt) {
    const std::string candidate = to_text(base / (kWorkDirectoryPrefix + steady_clock_ticks()));
    if (create_directory_exclusively(candidate, kOwnerOnly)) {
      ::chmod(candidate.c_str(), kOwnerOnly);  // exactly owner-only whatever the umask
      temp_directory_ = candidate;
      break;
    }
  }
  if (temp_directory_.empty()) {
    throw fs::filesystem_error("cannot create a work directory", base,
                               std::make_error_code(std::errc::file_exists));
  }
  const std::string image = to_text(to_path(temp_directory_) / kImageDirectoryName);
  create_directory_exclusively(image, kOwnerOnly);
  ::chmod(image.c_str(), kOwnerOnly);
  image_directory_ = image;
}

void FileManager::remove_temp_directory() const noexcept {
  if (temp_directory_.empty()) return;
  std::error_code error;
  const fs::path path = to_path(temp_directory_);
  if (!fs::is_directory(fs::symlink_status(path, error))) return;
  fs::remove_all(path, error);
  if (error) {
    log_format(kLogWarning, "Cannot remove the work directory {}: {}", temp_directory_,
               error.message());
  }
}

bool FileManager::is_directory(const std::string& path) {
  return fs::is_directory(to_path(path));
}

bool FileManager::is_file(const std::string& path) { return fs::is_regular_file(to_path(path)); }

bool FileManager::is_exists(const std::string& path) { return fs::exists(to_path(path)); }

bool FileManager::remove_directory(const std::string& path) {
  return fs::remove_all(to_path(path)) > 0;
}

bool FileManager::remove_file(const std::string& path) { return fs::remove(to_path(path)); }

bool FileManager::creat_directory(const std::string& path) {
  return !path.empty() && fs::create_directories(to_path(path));
}

std::string FileManager::lower_extension(const std::string& path) {
  std::string extension = to_text(to_path(path).extension());
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  return extension;
}

bool FileManager::is_image(const std::string& path) {
  static constexpr const char* kImageExtensions[] = {".jpg", ".jpeg", ".png",  ".bmp", ".tif",
                                                     ".tiff", ".webp", ".jp2", ".gif"};
  const std::string extension = lower_extension(path);
  return std::any_of(std::begin(kImageExtensions), std::end(kImageExtensions),
                     [&](const char* known) { return extension == known; });
}

bool FileManager::is_pdf_file(const std::string& path) { return lower_extension(path) == ".pdf"; }

std::vector<std::string> FileManager::get_pdf_files(const std::string& path) {
  if (is_pdf_file(path)) return {path};
  std::vector<std::string> files;
  if (!is_directory(path)) return files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(to_path(path))) {
    const std::string text = to_text(entry.path());
    if (is_pdf_file(text)) files.push_back(text);
  }
  return files;
}

bool FileManager::zip_path(const std::string& source, const std::string& zip_file) {
  return zip_folder(to_path(source), to_path(zip_file));
}

std::string FileManager::get_platform_temp_path() {
  const char* value = std::getenv("TMPDIR");
  return value != nullptr ? std::string(value) : std::string();
}

std::string FileManager::get_unique_filename(const std::string& dir, std::string& stem,
                                             const std::string& ext) {
  if (!is_directory(dir)) return {};
  return first_free(dir, stem, ext, [](const std::string& candidate) {
    return fs::exists(fs::symlink_status(to_path(candidate)));
  });
}

std::string FileManager::claim_unique_filename(const std::string& dir, std::string& stem,
                                               const std::string& ext) {
  if (!is_directory(dir)) return {};
  return first_free(dir, stem, ext, [](const std::string& candidate) {
    return !create_file_exclusively(candidate);
  });
}

std::string FileManager::get_unique_directoryname(const std::string& path,
                                                  const std::string& name) {
  if (!is_directory(path)) return path;
  const std::string base = to_text(to_path(path).parent_path());
  std::string stem = name;
  return first_free(base, stem, "", [](const std::string& candidate) {
    if (create_directory_exclusively(candidate, kNewDirectoryMode)) return false;
    return is_directory(candidate);  // a regular file of that name does not count as taken
  });
}

}  // namespace morvent::utils
