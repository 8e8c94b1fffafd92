/*
 * Remembers the paths a writer is about to create and deletes them on destruction, unless keep has
 * emptied the lists first.
 */
#include "writers/pending_outputs.h"

#include <filesystem>
#include <system_error>

#include "model/string_utils.h"

namespace morvent::conversion {

PendingOutputs::~PendingOutputs() { discard(); }

void PendingOutputs::add_file(const std::string& path) { files_.push_back(path); }

void PendingOutputs::add_folder(const std::string& folder) { folders_.push_back(folder); }

void PendingOutputs::keep() {
  files_.clear();
  folders_.clear();
}

void PendingOutputs::discard() noexcept {
  // Path conversion can throw, and an exception leaving a noexcept function would end the program.
  // Files go before folders, since a folder must be empty to be removed.
  try {
    std::error_code error;
    for (const std::string& file : files_) {
      std::filesystem::remove(utils::StringUtils::u8str_to_path(file), error);
    }
    // A folder is removed only when empty: anything left in it was there before.
    for (const std::string& folder : folders_) {
      std::filesystem::remove(utils::StringUtils::u8str_to_path(folder), error);
    }
  } catch (...) {
  }
  keep();
}

}  // namespace morvent::conversion
