/*
 * Works out the paths of a conversion from strings alone, without touching the file system. The
 * output path comes back exactly as given and the temporary and image directories are empty
 * strings, so only the input path's stem and the extension test do any work.
 */
#include "api/conversion_paths.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string_view>

namespace morvent::common {
namespace {
// Entries are lower case and carry their dot, the form is_image brings an extension into before it
// compares.
constexpr std::array<std::string_view, 9> kImageExtensions{
    ".jpg", ".jpeg", ".png", ".bmp", ".tif", ".tiff", ".webp", ".jp2", ".gif"};
}  // namespace

ConversionPaths::ConversionPaths(const std::string& input_file) : input_file_(input_file) {}

std::string ConversionPaths::set_output_directory(const base::ConvertOptions&,
                                                  nimbel::common::ConvertType,
                                                  const std::string& output) {
  return output;
}

void ConversionPaths::remove_temp_directory() const {}

std::string ConversionPaths::get_temp_directory() const { return {}; }

std::string ConversionPaths::get_image_directory() const { return {}; }

// Only the last extension is dropped: "in/report.v2.pdf" gives "report.v2".
std::string ConversionPaths::get_file_name() const {
  return std::filesystem::path(input_file_).stem().string();
}

bool ConversionPaths::is_image(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  // The cast to unsigned char matters because tolower is undefined for negative values. "scan.JPG"
  // becomes ".jpg" and matches; a path without an extension gives an empty string, which is not in
  // the table.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::find(kImageExtensions.begin(), kImageExtensions.end(), extension) !=
         kImageExtensions.end();
}

std::string ConversionPaths::get_unique_directoryname(const std::string& path,
                                                      const std::string&) {
  return path;
}

}  // namespace morvent::common
