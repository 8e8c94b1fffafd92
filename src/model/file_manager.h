#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "model/enums.h"
#include "morvent/convert_options.h"

namespace morvent::utils {

// The output cannot be created where the caller asked (its folder does not exist). Carries the
// conversion result code for it.
class OutputPathError : public std::runtime_error {
 public:
  explicit OutputPathError(const std::string& message) : std::runtime_error(message) {}
  int result_code() const;
};

// The file-system paths of one conversion: input, the folder that receives the output, and a
// private work directory ("vel_" + steady-clock ticks, owner-only, with an "image" folder) that
// is removed with its owner. Move-only, so exactly one owner removes the work directory.
class FileManager {
 public:
  explicit FileManager(const std::string& input_file);
  ~FileManager();
  FileManager(FileManager&& other) noexcept;
  FileManager& operator=(FileManager&& other) noexcept;
  FileManager(const FileManager&) = delete;
  FileManager& operator=(const FileManager&) = delete;

  // Removes the current work directory, then takes `path` as the input.
  void set_input_file(const std::string& path);
  // Settles the output folder and path for a conversion to `type`, then replaces the work
  // directory by a new one. Unique output names are claimed by exclusive creation. Page images
  // go to one file or a folder by the number of `selected_pages` (the 0-based pages the
  // conversion converts; empty while the source's pages are unknown). Throws OutputPathError
  // when the output's folder does not exist, and the file-system library's exception on other
  // file-system errors.
  std::string set_output_directory(const base::ConvertOptions& options,
                                   nimbel::common::ConvertType type, const std::string& output,
                                   const std::vector<int>& selected_pages = {});
  // Removes the work directory with everything in it; never throws.
  void remove_temp_directory() const noexcept;

  std::string get_input_file_path() const { return input_file_; }
  std::string get_root_directory() const { return root_directory_; }
  std::string get_parent_directory() const { return parent_directory_; }
  std::string get_image_directory() const { return image_directory_; }
  std::string get_temp_directory() const { return temp_directory_; }
  std::string get_file_name() const { return file_name_; }
  // The name of one page's file of a per-page output: the first free one of stem + `ext`,
  // stem(1) + `ext`, ... in the output folder; empty when that folder does not exist.
  std::string get_page_output_path(const std::string& ext) const;

  static bool is_directory(const std::string& path);
  static bool is_file(const std::string& path);
  static bool is_exists(const std::string& path);
  // True when at least one entry was removed.
  static bool remove_directory(const std::string& path);
  static bool remove_file(const std::string& path);
  // Creates the folder and its missing parents; true when a folder was created.
  static bool creat_directory(const std::string& path);
  // The path's extension with its dot, in lower case ("" without one).
  static std::string lower_extension(const std::string& path);
  static bool is_image(const std::string& path);
  static bool is_pdf_file(const std::string& path);
  // `path` itself when it names a PDF, else the PDFs of the folder tree below it.
  static std::vector<std::string> get_pdf_files(const std::string& path);
  // Zips a folder tree or one file; false (logged) when the archive cannot be written or any
  // file cannot be read.
  static bool zip_path(const std::string& source, const std::string& zip_file);
  // TMPDIR when set and not empty, else empty.
  static std::string get_platform_temp_path();
  // `dir` + "/" + `stem` + `ext`, or with "(n)" after the stem, that does not exist yet;
  // `stem` becomes the stem used. Empty when `dir` is not an existing folder.
  static std::string get_unique_filename(const std::string& dir, std::string& stem,
                                         const std::string& ext);
  // `path` when it is not an existing folder, else the first of parent/name, parent/name(1),
  // ... that is not one; that folder is created at once (exclusively), so two conversions never
  // share it. A regular file of that name does not count as taken.
  static std::string get_unique_directoryname(const std::string& path, const std::string& name);

 private:
  std::string output_for_format(const base::ConvertOptions& options,
                                nimbel::common::ConvertType type, const std::string& output,
                                const std::vector<int>& selected_pages);
  static bool needs_unique_name(const std::string& output, const std::string& ext);
  std::string file_rule(const std::string& output, const std::string& ext);
  std::string markdown_rule(const std::string& output);
  std::string csv_folder_rule(const base::ConvertOptions& options, const std::string& output);
  std::string image_rule(const base::ConvertOptions& options, const std::string& output,
                         const std::vector<int>& selected_pages);
  // The unique name of get_unique_filename, created exclusively so no one else takes it.
  static std::string claim_unique_filename(const std::string& dir, std::string& stem,
                                           const std::string& ext);
  void require_parent_directory() const;
  void create_work_directory();

  std::string input_file_;
  std::string root_directory_;
  std::string parent_directory_;
  std::string image_directory_;
  std::string temp_directory_;
  std::string file_name_;
};

}  // namespace morvent::utils
