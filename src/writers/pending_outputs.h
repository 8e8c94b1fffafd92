#pragma once

#include <string>
#include <vector>

namespace morvent::conversion {

// The files a writer creates for one conversion, removed again unless the conversion keeps
// them, so that a failed or cancelled conversion leaves no partial output. A folder made for
// the output goes too when nothing else is left in it.
class PendingOutputs {
 public:
  PendingOutputs() = default;
  // Discards what was not kept.
  ~PendingOutputs();
  PendingOutputs(const PendingOutputs&) = delete;
  PendingOutputs& operator=(const PendingOutputs&) = delete;

  void add_file(const std::string& path);
  void add_folder(const std::string& folder);
  // Everything added so far stays.
  void keep();
  // Removes everything added so far; never throws.
  void discard() noexcept;

 private:
  std::vector<std::string> files_;
  std::vector<std::string> folders_;
};

}  // namespace morvent::conversion
