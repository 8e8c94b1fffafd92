/*
 * Finds the folder an output would go into and tests that it exists and is writable.
 */
#include "output_diagnosis.h"

#include <unistd.h>

#include <filesystem>

std::string output_failure_reason(const std::string& output) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path folder = output;
  if (!fs::is_directory(folder, error)) folder = folder.parent_path().empty() ? fs::path(".") : folder.parent_path();
  if (!fs::is_directory(folder, error)) return "the folder '" + folder.string() + "' does not exist";
  // Creating a file in a folder needs both write and search permission on it.
  if (access(folder.c_str(), W_OK | X_OK) != 0) return "the folder '" + folder.string() + "' cannot be written to";
  return {};
}
