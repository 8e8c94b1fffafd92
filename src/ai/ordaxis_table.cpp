#include "ai/ordaxis_model.h"
#include "model/vel_logger.h"

namespace morvent::model {
namespace {

// Statuses of the AI library's table call.
constexpr int kNoPixelsStatus = -40;
constexpr int kNoModelStatus = -1;

}  // namespace

int OrdaxisModel::table_rec(const nimbel::common::ImageObject& image, nimbel::common::TableObject& table) {
  table.rect = image.rect;
  if (!image.has_data()) return kNoPixelsStatus;
  if (!table_models_.empty()) {
    // The model's table records are not converted into table objects yet.
    log_format(kLogDebug, "AI table results are not read yet; {} table models stay unused.", table_models_.size());
  }
  log_format(kLogDebug, "Table recognition failed. error_code={}", kNoModelStatus);
  return kNoModelStatus;
}

}  // namespace morvent::model
