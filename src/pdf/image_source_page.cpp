#include "pdf/image_source_page.h"

#include <algorithm>

namespace morvent::base {
namespace {

constexpr double kPointsPerInch = 72.0;
// A scan without resolution data: taken at the common scanning resolution when that gives a
// page between A5 and A3 or tabloid (9 to 17 inches on the longer side).
constexpr double kScanResolution = 300.0;
constexpr double kMinSheetSide = 9.0;
constexpr double kMaxSheetSide = 17.0;

double assumed_resolution(int columns, int rows) {
  const double longer = std::max(columns, rows) / kScanResolution;
  return longer >= kMinSheetSide && longer <= kMaxSheetSide ? kScanResolution : kPointsPerInch;
}

}  // namespace

ImageSourcePage image_source_page(int columns, int rows,
                                  const std::optional<utils::ImageResolution>& stated) {
  const double assumed = assumed_resolution(columns, rows);
  const double across = stated ? stated->horizontal : assumed;
  const double down = stated ? stated->vertical : assumed;
  return {static_cast<float>(columns * kPointsPerInch / across),
          static_cast<float>(rows * kPointsPerInch / down)};
}

}  // namespace morvent::base
