#include "pipeline/host_image_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "analysis/utils/file_naming.h"
#include "model/file_manager.h"
#include "model/vel_logger.h"
#include "utils/vel_cv_utils.h"

namespace morvent::common {
namespace {

// A name taken in the same tick is retried with a later tick, this many times at most.
constexpr int kClaimAttempts = 64;
constexpr int kNewFileMode = 0644;

// Creates the file under a name nobody holds; empty when that fails.
std::string claim_tick_name(const std::string& folder, const std::string& prefix) {
  for (int attempt = 0; attempt < kClaimAttempts; ++attempt) {
    std::string path = folder + "/" + prefix + utils::FileNaming::get_time_stamp() + ".png";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    if (fd >= 0) {
      ::close(fd);
      return path;
    }
    if (errno != EEXIST) break;
  }
  return {};
}

}  // namespace

HostImageFile::HostImageFile(const std::string& folder, const std::string& prefix,
                             const cv::Mat& image) {
  if (image.empty()) return;
  path_ = claim_tick_name(folder, prefix);
  if (path_.empty()) {
    log_format(kLogError, "Host image file could not be created. folder={}", folder);
    return;
  }
  if (!utils::VelCVUtils::save_image_by_mat(image, path_)) {
    log_format(kLogError, "Host image file could not be written. path={}", path_);
    utils::FileManager::remove_file(path_);
    path_.clear();
  }
}

HostImageFile::~HostImageFile() {
  if (!path_.empty()) utils::FileManager::remove_file(path_);
}

}  // namespace morvent::common
