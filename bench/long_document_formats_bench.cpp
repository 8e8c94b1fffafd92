#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "api/scratch_folder.h"
#include "fixtures/text_fixtures.h"
#include "morvent/morvent_c.h"

namespace {

using ConversionFunction = int (*)(const char*, const char*, const char*, CConvertOptions,
                                   CConvertCallback*);

constexpr int kPages = 300;

struct Format {
  const char* name;
  ConversionFunction convert;
  bool csv;  // CSV text in one sheet, as the command-line host asks for it
};

// Page images go into a folder of PNG files, one pixel per point.
constexpr Format kFormats[] = {
    {"docx", Zorv_StartPDFToWord, false},  {"xlsx", Zorv_StartPDFToExcel, false},
    {"csv", Zorv_StartPDFToExcel, true},   {"pptx", Zorv_StartPDFToPpt, false},
    {"html", Zorv_StartPDFToHtml, false},  {"md", Zorv_StartPDFToMarkdown, false},
    {"json", Zorv_StartPDFToJson, false},  {"rtf", Zorv_StartPDFToRtf, false},
    {"txt", Zorv_StartPDFToTxt, false},    {"pdf", Zorv_StartPDFToSearchablePDF, false},
    {"ofd", Zorv_StartPDFToOfd, false},    {"image", Zorv_StartPDFToImage, false},
};

// One conversion of a generated 300-page text document per iteration, in the format of the
// argument (an index of kFormats); `pages_per_second` counts the pages written.
void BM_LongDocumentFormat(benchmark::State& state) {
  const Format& format = kFormats[state.range(0)];
  state.SetLabel(format.name);
  Zorv_Initialize(nullptr);
  const std::string pdf = morvent::fixtures::long_text_pdf(kPages);
  const morvent::testing::ScratchFolder output;
  const std::string out = output.file(std::string("out.") + format.name);
  CConvertOptions options{};
  options.sheet_csv = format.csv;
  options.sheet_mode = format.csv ? 2 : 0;
  options.image_type = 3;
  options.image_scale = 1.0f;
  long pages = 0;
  for (auto _ : state) {
    if (format.convert(pdf.c_str(), "", out.c_str(), options, nullptr) != 0) {
      state.SkipWithError("the conversion failed");
      break;
    }
    pages += kPages;
  }
  state.counters["pages_per_second"] =
      benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsRate);
  Zorv_Release();
}
BENCHMARK(BM_LongDocumentFormat)->DenseRange(0, std::size(kFormats) - 1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
