#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace morvent::testing {

// A new private folder under the test temp folder, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/morvent_api_XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code error;
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  bool empty() const { return std::filesystem::is_empty(path_); }

 private:
  std::string path_;
};

// One scratch folder for the whole test process, removed when the process ends.
inline const ScratchFolder& process_scratch_folder() {
  static const ScratchFolder folder;
  return folder;
}

}  // namespace morvent::testing
