// OCR: text lines with their quadrilaterals, text, confidence, size, ink colour and words.
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "caller_thread_only.h"
#include "counted_array.h"
#include "engine_model.h"
#include "ink_colour.h"
#include "model_info.h"
#include "ordaxis/sdk.h"
#include "text_copy.h"

namespace ordaxis {
namespace {

// Language data names of the language codes 1 to 15.
constexpr std::array<const char*, 16> kLanguageData = {
    nullptr, "chi_sim", "chi_tra", "eng", "kor", "jpn", "eng", "hin",
    "rus",   "ara",     "tam",     "tel", "kan", "tha", "ell", "rus"};

class OcrModel : public EngineModel {};

struct TextDeleter {
  void operator()(char* text) const { delete[] text; }
};
using Text = std::unique_ptr<char, TextDeleter>;

// "eng+chi_sim" for the codes, each available in the metadata; empty when one is not.
std::string language_list(const ModelInfo& info, const int* codes, int count) {
  std::string list;
  for (int i = 0; i < count; ++i) {
    const int code = codes[i];
    if (code < 1 || code >= int(kLanguageData.size())) return {};
    const std::string name = kLanguageData[std::size_t(code)];
    if (!info.has_language(name)) return {};
    if (list.find(name) != std::string::npos) continue;
    list += (list.empty() ? "" : "+") + name;
  }
  return list.empty() ? "eng" : list;
}

struct Line {
  ox_ocr_det detection{};
  ox_ocr_rec recognition{};
  std::vector<ox_ocr_word> words;
};

ox_ocr_word read_word(const tesseract::ResultIterator& it) {
  ox_ocr_word word{};
  Text text(it.GetUTF8Text(tesseract::RIL_WORD));
  copy_text(word.text, sizeof word.text, text.get());
  it.BoundingBox(tesseract::RIL_WORD, &word.box[0], &word.box[1], &word.box[2], &word.box[3]);
  return word;
}

// Reads the line the iterator is at and leaves the iterator inside that line. A line without
// text gets only its box: it is dropped, and its ink colour would read every pixel of the box.
Line read_line(tesseract::ResultIterator& it, const ox_image& image) {
  Line line;
  int left = 0, top = 0, right = 0, bottom = 0;
  it.BoundingBox(tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom);
  line.detection.points[0] = {left, top};
  line.detection.points[1] = {right, top};
  line.detection.points[2] = {right, bottom};
  line.detection.points[3] = {left, bottom};
  ox_ocr_rec& rec = line.recognition;
  Text text(it.GetUTF8Text(tesseract::RIL_TEXTLINE));
  std::string line_text = text ? text.get() : "";
  while (!line_text.empty() && (line_text.back() == '\n' || line_text.back() == ' ')) {
    line_text.pop_back();
  }
  copy_text(rec.text, sizeof rec.text, line_text.c_str());
  if (rec.text[0] == '\0') return line;
  rec.score = it.Confidence(tesseract::RIL_TEXTLINE) / 100.0f;
  float row_height = 0, descenders = 0, ascenders = 0;
  it.RowAttributes(&row_height, &descenders, &ascenders);
  rec.font_size = row_height > 0 ? row_height : float(bottom - top);
  ink_colour(image, left, top, right, bottom, rec.color);
  do {
    if (!it.Empty(tesseract::RIL_WORD)) line.words.push_back(read_word(it));
  } while (!it.IsAtFinalElement(tesseract::RIL_TEXTLINE, tesseract::RIL_WORD) &&
           it.Next(tesseract::RIL_WORD));
  return line;
}

std::vector<Line> recognise(tesseract::TessBaseAPI& api, const ox_image& image) {
  std::vector<Line> lines;
  std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
  if (!it || it->Empty(tesseract::RIL_TEXTLINE)) return lines;
  do {
    Line line = read_line(*it, image);
    if (line.recognition.text[0] != '\0') lines.push_back(std::move(line));
  } while (it->Next(tesseract::RIL_TEXTLINE));
  return lines;
}

int release_recognitions(ox_ocr_rec* recognitions) {
  if (recognitions == nullptr) return OX_OK;
  const int count = array_count(recognitions);
  for (int i = 0; i < count; ++i) free_array(recognitions[i].words);
  free_array(recognitions);
  return OX_OK;
}

// Moves the lines into result arrays; false when out of memory (nothing is left allocated).
bool hand_out_lines(std::vector<Line>& lines, ox_ocr_det** detections, ox_ocr_rec** recognitions) {
  const int count = int(lines.size());
  auto* dets = allocate_array<ox_ocr_det>(count);
  auto* recs = allocate_array<ox_ocr_rec>(count);
  bool complete = dets != nullptr && recs != nullptr;
  for (int i = 0; complete && i < count; ++i) {
    dets[i] = lines[std::size_t(i)].detection;
    recs[i] = lines[std::size_t(i)].recognition;
    const std::vector<ox_ocr_word>& words = lines[std::size_t(i)].words;
    if (words.empty()) continue;
    recs[i].words = allocate_array<ox_ocr_word>(int(words.size()));
    complete = recs[i].words != nullptr;
    if (!complete) break;
    recs[i].word_count = int(words.size());
    std::copy(words.begin(), words.end(), recs[i].words);
  }
  if (!complete) {
    free_array(dets);
    release_recognitions(recs);
    return false;
  }
  *detections = dets;
  *recognitions = recs;
  return true;
}

}  // namespace
}  // namespace ordaxis

int sdk_ocr_ocr_create(const char* folder, void** handle, const int* languages,
                       int language_count) {
  using namespace ordaxis;
  if (folder == nullptr || handle == nullptr) return OX_NULL_ARGUMENT;
  if (language_count < 0 || (language_count > 0 && languages == nullptr)) {
    return OX_INVALID_ARGUMENT;
  }
  ModelInfo info;
  if (!read_model_info(folder, info)) return OX_MODEL_METADATA_UNREADABLE;
  const std::string list = language_list(info, languages, language_count);
  if (list.empty()) return OX_LANGUAGE_UNAVAILABLE;
  auto model = std::make_unique<OcrModel>();
  if (!model->prepare(info.data_folder, list, tesseract::PSM_AUTO, OX_LANGUAGE_UNAVAILABLE)) {
    return OX_LANGUAGE_UNAVAILABLE;
  }
  hand_out(std::move(model), handle);
  return OX_OK;
}

int sdk_ocr_ocr_create_with_gpu(const char* folder, void** handle, const int* languages,
                                int language_count, int) {
  return sdk_ocr_ocr_create(folder, handle, languages, language_count);
}

int sdk_ocr_ocr_infer(void** handle, const ox_image* image, ox_ocr_det** detections,
                      ox_ocr_rec** recognitions, int* count) {
  using namespace ordaxis;
  if (detections == nullptr || recognitions == nullptr || count == nullptr) return OX_NULL_ARGUMENT;
  *detections = nullptr;
  *recognitions = nullptr;
  *count = 0;
  auto* model = model_in<OcrModel>(handle);
  if (model == nullptr) return OX_INVALID_ARGUMENT;
  if (const int status = model->set_image(image); status != OX_OK) return status;
  const bool recognised = [&] {
    const CallerThreadOnly serial;
    return model->api.Recognize(nullptr) == 0;
  }();
  std::vector<Line> lines;
  if (recognised) lines = recognise(model->api, *image);
  model->clear();
  if (!recognised) return OX_INFERENCE_FAILED;
  if (!hand_out_lines(lines, detections, recognitions)) return OX_OUT_OF_MEMORY;
  *count = int(lines.size());
  return OX_OK;
}

int sdk_ocr_det_release_result(ox_ocr_det* detections) {
  ordaxis::free_array(detections);
  return OX_OK;
}

int sdk_ocr_rec_release_result(ox_ocr_rec* recognitions) {
  return ordaxis::release_recognitions(recognitions);
}
