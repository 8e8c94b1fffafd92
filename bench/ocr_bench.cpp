// OCR of a generated 300-dpi page (12-point text, 40 lines) through the exported call.
// Measured (8 shared cores, other builds running, test tree): 3.4 s per page with one thread;
// 0.40 pages/s with 8 threads, which take turns on the one shared OCR model. For comparison,
// a 2550 x 3300 corpus page (tb88henderson.pdf page 2 at 300 dpi): `morvent ocr` 3.16 s,
// `OMP_THREAD_LIMIT=1 tesseract page.png -` 3.03 s, and 8 `morvent ocr` processes (one model
// each) 8 pages in 6.0 s (1.3 pages/s).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "fixtures/text_page_image.h"
#include "model/own_module_folder.h"
#include "morvent/library_manager.h"
#include "morvent/morvent_c.h"

namespace {

std::vector<unsigned char>& page_png() {
  static std::vector<unsigned char> png = [] {
    constexpr int kTwelvePointAt300Dpi = 50;
    const std::vector<std::string> sentences = {
        "The committee reviewed 14 proposals and approved the budget for the next quarter.",
        "Shipping costs rose by 3.5 percent, while returns fell to their lowest level since 2019.",
        "Please send the signed contract to the office before Friday, the 21st of June."};
    std::vector<std::string> lines;
    for (int i = 0; i < 40; ++i) lines.push_back(sentences[std::size_t(i) % sentences.size()]);
    return morvent::fixtures::text_page_png(lines, kTwelvePointAt300Dpi);
  }();
  return png;
}

void BM_OcrPage(benchmark::State& state) {
  if (state.thread_index() == 0) {
    const std::string models = morvent::utils::own_module_folder() + "/ordaxis_models";
    morvent::common::LibraryManager::SetOrdaxisModel(models.c_str(), -1);
  }
  std::vector<unsigned char>& png = page_png();
  for (auto _ : state) {
    ox_ocr_det* detections = nullptr;
    ox_ocr_rec* recognitions = nullptr;
    int count = 0;
    if (Zorv_Ocr0(png.data(), int(png.size()), nullptr, 0, &detections, &recognitions, &count) != 0) {
      state.SkipWithError("OCR failed");
      break;
    }
    benchmark::DoNotOptimize(count);
    Zorv_OcrRelease(detections, recognitions);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OcrPage)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime()->Threads(1)->Threads(8);

}  // namespace
