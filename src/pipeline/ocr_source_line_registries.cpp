#include "pipeline/ocr_source_line_registries.h"

#include <mutex>

namespace morvent::common {
namespace {

template <typename Map>
using Registry = std::unordered_map<const Converter*, std::shared_ptr<Map>>;

// One lock for all four registries: it guards their entries, not the maps they point to.
std::mutex ocr_source_line_ink_registry_mutex;
Registry<OcrSourceLineAxes> ocr_source_line_axis_registry;
Registry<OcrSourceLineExtents> ocr_source_line_normal_extent_registry;
Registry<utils::OcrInkRects> ocr_source_line_ink_registry;
Registry<OcrSourceLineExtents> ocr_source_line_ink_normal_extent_registry;

template <typename Map>
std::shared_ptr<Map> registry_map(Registry<Map>& registry, const Converter* converter) {
  const std::lock_guard<std::mutex> lock(ocr_source_line_ink_registry_mutex);
  std::shared_ptr<Map>& entry = registry[converter];
  if (!entry) {
    entry = std::make_shared<Map>();
    entry->max_load_factor(1.0f);
  }
  return entry;
}

}  // namespace

std::shared_ptr<OcrSourceLineAxes> get_ocr_source_line_axes(const Converter* converter) {
  return registry_map(ocr_source_line_axis_registry, converter);
}

std::shared_ptr<OcrSourceLineExtents> get_ocr_source_line_normal_extents(const Converter* converter) {
  return registry_map(ocr_source_line_normal_extent_registry, converter);
}

std::shared_ptr<utils::OcrInkRects> get_ocr_source_line_ink_rects(const Converter* converter) {
  return registry_map(ocr_source_line_ink_registry, converter);
}

std::shared_ptr<OcrSourceLineExtents> get_ocr_source_line_ink_normal_extents(const Converter* converter) {
  return registry_map(ocr_source_line_ink_normal_extent_registry, converter);
}

OcrSourceLineRegistries fetch_ocr_source_line_registries(const Converter* converter) {
  return {get_ocr_source_line_axes(converter), get_ocr_source_line_normal_extents(converter),
          get_ocr_source_line_ink_rects(converter), get_ocr_source_line_ink_normal_extents(converter)};
}

void erase_ocr_source_line_registries(const Converter* converter) {
  const std::lock_guard<std::mutex> lock(ocr_source_line_ink_registry_mutex);
  ocr_source_line_ink_registry.erase(converter);
  ocr_source_line_ink_normal_extent_registry.erase(converter);
  ocr_source_line_normal_extent_registry.erase(converter);
  ocr_source_line_axis_registry.erase(converter);
}

}  // namespace morvent::common
