#pragma once

#include <string>

#include "model/result_type.h"
#include "morvent/convert_options.h"

namespace morvent::common {

// The paths of one conversion: input, output and work directory. Stands in for the file
// manager until it is part of the build: the output argument is used unchanged and no work
// directory is created.
class ConversionPaths {
 public:
  explicit ConversionPaths(const std::string& input_file);

  // The output path for the conversion.
  std::string set_output_directory(const base::ConvertOptions& options,
                                   nimbel::common::ConvertType type, const std::string& output);
  void remove_temp_directory() const;
  std::string get_temp_directory() const;
  std::string get_image_directory() const;
  std::string get_file_name() const;

  // The extension, ignoring case, is that of an image format the reader opens.
  static bool is_image(const std::string& path);
  static std::string get_unique_directoryname(const std::string& path, const std::string& name);

 private:
  std::string input_file_;
};

}  // namespace morvent::common
