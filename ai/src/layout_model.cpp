// Layout analysis: the OCR engine's page layout analysis, its block kinds as object-type labels.
#include <tesseract/baseapi.h>
#include <tesseract/pageiterator.h>

#include <memory>
#include <optional>
#include <vector>

#include "caller_thread_only.h"
#include "counted_array.h"
#include "engine_model.h"
#include "model_info.h"
#include "ordaxis/sdk.h"
#include "text_copy.h"

namespace ordaxis {
namespace {

// The engine's layout analysis needs the data of one language for its line finder only.
constexpr const char* kLayoutData = "eng";
// The engine gives block kinds without a confidence.
constexpr float kBlockScore = 1.0f;

// A type of its own, so that model_in's dynamic_cast turns away handles of other models.
class LayoutModel : public EngineModel {};

// The object-type label of a block kind; none for lines, noise and unknown blocks.
const char* block_label(tesseract::PolyBlockType kind) {
  switch (kind) {
    case tesseract::PT_FLOWING_TEXT:
    case tesseract::PT_PULLOUT_TEXT:
    case tesseract::PT_VERTICAL_TEXT:
      return "paragraph";
    case tesseract::PT_HEADING_TEXT:
      return "title";
    case tesseract::PT_FLOWING_IMAGE:
    case tesseract::PT_HEADING_IMAGE:
    case tesseract::PT_PULLOUT_IMAGE:
      return "figure";
    case tesseract::PT_TABLE:
      return "standard_table";
    case tesseract::PT_EQUATION:
    case tesseract::PT_INLINE_EQUATION:
      return "formula";
    case tesseract::PT_CAPTION_TEXT:
      return "figure_caption";
    default:
      return nullptr;
  }
}

// Gives nothing for a block without a label or without a box, and the caller skips it. The rect is
// filled as left, top, right, bottom in pixels of the image.
std::optional<ox_detection> read_block(const tesseract::PageIterator& it) {
  const char* label = block_label(it.BlockType());
  if (label == nullptr) return std::nullopt;
  ox_detection detection{};
  copy_text(detection.label, sizeof detection.label, label);
  if (!it.BoundingBox(tesseract::RIL_BLOCK, &detection.rect[0], &detection.rect[1],
                      &detection.rect[2], &detection.rect[3])) {
    return std::nullopt;
  }
  detection.score = kBlockScore;
  return detection;
}

std::vector<ox_detection> analyse(tesseract::TessBaseAPI& api) {
  std::vector<ox_detection> blocks;
  // Declared before the analysis so that the thread limit covers it and is restored on either
  // return.
  const CallerThreadOnly serial;
  std::unique_ptr<tesseract::PageIterator> it(api.AnalyseLayout());
  // Without an iterator the list stays empty, and inference reports success with a count of 0.
  if (!it) return blocks;
  // The iterator already stands on the first block, so it is read before the first Next.
  do {
    if (auto block = read_block(*it)) blocks.push_back(*block);
  } while (it->Next(tesseract::RIL_BLOCK));
  return blocks;
}

}  // namespace
}  // namespace ordaxis

int sdk_detection_layout_analysis_create(const char* folder, void** handle) {
  using namespace ordaxis;
  if (folder == nullptr || handle == nullptr) return OX_NULL_ARGUMENT;
  *handle = nullptr;
  ModelInfo info;
  if (!read_model_info(folder, info)) return OX_MODEL_METADATA_UNREADABLE;
  // The metadata must list the language here, and prepare then checks that its data file is really
  // in the folder.
  if (!info.has_language(kLayoutData)) return OX_MODEL_UNAVAILABLE;
  auto model = std::make_unique<LayoutModel>();
  // The engine loads nothing yet. Data that exists but cannot be loaded therefore shows up as
  // OX_MODEL_UNAVAILABLE from the first inference, not from creation.
  if (!model->prepare(info.data_folder, kLayoutData, tesseract::PSM_AUTO_ONLY, OX_MODEL_UNAVAILABLE)) {
    return OX_MODEL_UNAVAILABLE;
  }
  hand_out(std::move(model), handle);
  return OX_OK;
}

int sdk_detection_layout_analysis_create_with_gpu(const char* folder, void** handle, int) {
  // The GPU number is ignored; the model is the same as from the plain call.
  return sdk_detection_layout_analysis_create(folder, handle);
}

int sdk_detection_layout_analysis_infer(void** handle, const ox_image* image,
                                        ox_detection** detections, int* count) {
  using namespace ordaxis;
  if (detections == nullptr || count == nullptr) return OX_NULL_ARGUMENT;
  *detections = nullptr;
  *count = 0;
  // Null for a null slot, an empty slot or a handle of another model type.
  auto* model = model_in<LayoutModel>(handle);
  if (model == nullptr) return OX_INVALID_ARGUMENT;
  if (const int status = model->set_image(image); status != OX_OK) return status;
  // The blocks are plain copies and the iterator is gone once analyse returns, so the engine's
  // results can be cleared straight after.
  const std::vector<ox_detection> blocks = analyse(model->api);
  model->clear();
  // With no blocks this still allocates the header, so the caller gets a non-null array with count
  // 0 that must be released too.
  auto* results = allocate_array<ox_detection>(int(blocks.size()));
  if (results == nullptr) return OX_OUT_OF_MEMORY;
  std::copy(blocks.begin(), blocks.end(), results);
  *detections = results;
  *count = int(blocks.size());
  return OX_OK;
}

int sdk_detection_layout_analysis_v2_release_result(ox_detection* detections) {
  // Steps back over the header to the start of the allocated block; null is accepted and does
  // nothing.
  ordaxis::free_array(detections);
  return OX_OK;
}

int sdk_detection_release_result(ox_detection* detections) {
  ordaxis::free_array(detections);
  return OX_OK;
}
