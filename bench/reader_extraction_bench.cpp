#include "fixtures/fixture_paths.h"
#include "fixtures/font_fixtures.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/raw_pdf.h"
#include "model/result_type.h"
#include "pdf/engine/engine_objects.h"
#include "pdf/images/pdf_image.h"
#include "pdf/paths/page_paths.h"
#include "pdf/pdf_manager.h"
#include "pdf/source/pdf_page_object_index.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace reader_extraction {
namespace {

using morvent::base::PDFManager;

constexpr int kGeneratedPages = 20;

// Everything the reader extracts from the loaded page: object index, text, paths, path
// groups and the collected images. Returns a count so the work is not optimised away.
std::size_t extract_loaded_page() {
  morvent::base::engine::FPDF_PAGE page = PDFManager::get_page();
  const morvent::base::PdfPageObjectIndex index(page, PDFManager::get_text_page(), 1, {});
  nimbel::common::Page text;
  nimbel::common::Document document;
  PDFManager::get_page_text(text, document);
  const auto paths = morvent::base::PagePaths::get_path_objects_from_page(page, true);
  const auto groups = morvent::base::PagePaths::get_path_groups_from_page(page);
  const PDFManager::PageRect box = PDFManager::get_transform_page_rect();
  std::vector<morvent::base::ImageLike> likes;
  std::uint64_t counter = 0;
  morvent::base::PDFImage::get_image_objects(morvent::base::engine::page_holder(page), counter,
                                             PDFManager::get_page_matrix(), morvent::base::TextMatrix{},
                                             {0, 0, box[2] - box[0], box[3] - box[1]}, false, &index,
                                             likes, true);
  return index.records.size() + text.spans.size() + paths.size() + groups.size() + likes.size();
}

// Opens `path` and extracts every page; the number of pages done (0 when it cannot be opened).
int extract_document(const std::string& path, std::size_t& sink) {
  if (PDFManager::load_document(path, "") != 0) return 0;
  const int pages = PDFManager::get_page_count();
  for (int p = 0; p < pages; ++p) {
    if (PDFManager::load_page(p) == nullptr) continue;
    sink += extract_loaded_page();
    PDFManager::close_page();
  }
  PDFManager::close_document();
  return pages;
}

void report_pages(benchmark::State& state, std::int64_t pages) {
  state.SetItemsProcessed(pages);
  state.counters["pages_per_second"] =
      benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsRate);
}

std::vector<std::string> corpus_files() {
  std::vector<std::string> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(morvent::fixtures::corpus_dir(), error)) {
    if (entry.path().extension() == ".pdf") files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

void run_extraction(benchmark::State& state, const std::vector<std::string>& files) {
  if (files.empty()) {
    state.SkipWithError("no documents (the corpus folder is absent)");
    return;
  }
  PDFManager::init();
  std::size_t sink = 0;
  std::int64_t pages = 0;
  for (auto _ : state) {
    for (const std::string& file : files) pages += extract_document(file, sink);
  }
  benchmark::DoNotOptimize(sink);
  report_pages(state, pages);
  PDFManager::release();
}

// Every page of every corpus document on one thread.
void BM_CorpusExtraction(benchmark::State& state) { run_extraction(state, corpus_files()); }
BENCHMARK(BM_CorpusExtraction)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// One benchmark per corpus document, registered at start-up.
const bool kPerDocumentRegistered = [] {
  for (const std::string& file : corpus_files()) {
    const std::string name = "BM_CorpusDocument/" + std::filesystem::path(file).filename().string();
    benchmark::RegisterBenchmark(name.c_str(), [file](benchmark::State& state) {
      run_extraction(state, {file});
    })->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
  }
  return true;
}();

// The text of line `line` of page `page` as operands and a show operator.
using LineContent = std::string (*)(int page, int line);

std::string page_content(int page, int lines, LineContent content_of) {
  std::string content;
  for (int l = 0; l < lines; ++l) {
    content += "BT /F1 12 Tf 40 " + std::to_string(750 - 17 * l) + " Td " + content_of(page, l) + " ET\n";
  }
  return content;
}

// kGeneratedPages Letter pages of `lines` text lines, each in its own BT/ET with font object
// `font` as /F1 at 12 pt; `pdf` holds the catalog and a placeholder for the page tree.
bool write_pages(const std::string& path, int font, morvent::fixtures::RawPdf& pdf, int lines,
                 LineContent content_of) {
  using morvent::fixtures::ref;
  std::string kids;
  std::vector<int> page_objects;
  for (int p = 0; p < kGeneratedPages; ++p) {
    const int contents = pdf.add_stream(page_content(p, lines, content_of));
    page_objects.push_back(pdf.add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << "
                                   "/Font << /F1 " + ref(font) + " >> >> /Contents " + ref(contents) + " >>"));
    kids += ref(page_objects.back()) + " ";
  }
  pdf.objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(kGeneratedPages) + " >>";
  return pdf.save(path);
}

morvent::fixtures::RawPdf start_pdf() {
  morvent::fixtures::RawPdf pdf;
  pdf.add("<< /Type /Catalog /Pages 2 0 R >>");
  pdf.add("");
  return pdf;
}

std::string hex4(unsigned value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return {kDigits[(value >> 12) & 15], kDigits[(value >> 8) & 15], kDigits[(value >> 4) & 15], kDigits[value & 15]};
}

// 40 lines of 80 Helvetica characters.
std::string latin_pdf() {
  return morvent::fixtures::generated("bench_latin_text.pdf", [](const std::string& path) {
    morvent::fixtures::RawPdf pdf = start_pdf();
    const int font = pdf.add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    return write_pages(path, font, pdf, 40, [](int, int) {
      return std::string("(The quick brown fox jumps over the lazy dog while seven lines of text wait below.) Tj");
    });
  });
}

// Distinct ideographs of the generated CJK text: about the character set of a book.
constexpr unsigned kIdeographPool = 2500;

// 40 lines of 40 ideographs in a Japanese CID font the document does not embed (codes in
// UCS-2, drawn from kIdeographPool code points of the CJK block in a scattered order).
std::string cjk_non_embedded_pdf() {
  return morvent::fixtures::generated("bench_cjk_book.pdf", [](const std::string& path) {
    morvent::fixtures::RawPdf pdf = start_pdf();
    const int font = morvent::fixtures::add_non_embedded_cid_font(
        pdf, {"KozMinPr6N-Regular", "-437 -340 1147 1317", "742", "86", "Japan1", "6", "UniJIS-UCS2-H"});
    return write_pages(path, font, pdf, 40, [](int page, int line) {
      std::string codes = "<";
      for (int c = 0; c < 40; ++c) codes += hex4(0x4E00 + ((page * 40 + line) * 40 + c) * 7 % kIdeographPool);
      return codes + "> Tj";
    });
  });
}

// The ToUnicode map of glyphs 1..kCidGlyphs onto consecutive ideographs, 100 entries a block.
constexpr unsigned kCidGlyphs = 4000;

std::string cid_to_unicode_cmap() {
  std::string cmap =
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /Bench-UCS def /CMapType 2 def\n"
      "1 begincodespacerange <0000> <FFFF> endcodespacerange\n";
  for (unsigned first = 1; first <= kCidGlyphs; first += 100) {
    const unsigned count = std::min(100u, kCidGlyphs + 1 - first);
    cmap += std::to_string(count) + " beginbfchar\n";
    for (unsigned g = first; g < first + count; ++g) cmap += "<" + hex4(g) + "> <" + hex4(0x4E00 + g) + ">\n";
    cmap += "endbfchar\n";
  }
  return cmap + "endcmap CMapName currentdict /CMap defineresource pop end end";
}

// 50 lines of 60 characters in an embedded CID font (an installed TrueType program, glyph
// ids as codes) whose ToUnicode map covers kCidGlyphs glyphs.
std::string large_cid_pdf() {
  return morvent::fixtures::generated("bench_large_cid.pdf", [](const std::string& path) {
    using morvent::fixtures::ref;
    std::ifstream in(morvent::fixtures::kBaseFontPath, std::ios::binary);
    const std::string program((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (program.empty()) return false;
    morvent::fixtures::RawPdf pdf = start_pdf();
    const int file = pdf.add_stream(program, "/Length1 " + std::to_string(program.size()));
    const int descriptor = pdf.add(
        "<< /Type /FontDescriptor /FontName /BenchCid /Flags 4 /FontBBox [-1021 -463 1793 1232] "
        "/ItalicAngle 0 /Ascent 928 /Descent -236 /CapHeight 729 /StemV 80 /FontFile2 " + ref(file) + " >>");
    const int cid_font = pdf.add(
        "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /BenchCid /CIDSystemInfo << /Registry (Adobe) "
        "/Ordering (Identity) /Supplement 0 >> /DW 1000 /CIDToGIDMap /Identity /FontDescriptor " +
        ref(descriptor) + " >>");
    const int to_unicode = pdf.add_stream(cid_to_unicode_cmap());
    const int font = pdf.add("<< /Type /Font /Subtype /Type0 /BaseFont /BenchCid /Encoding /Identity-H "
                             "/DescendantFonts [" + ref(cid_font) + "] /ToUnicode " + ref(to_unicode) + " >>");
    return write_pages(path, font, pdf, 45, [](int page, int line) {
      std::string codes = "<";
      for (int c = 0; c < 60; ++c) codes += hex4(1 + ((page * 45 + line) * 60 + c * 37) % kCidGlyphs);
      return codes + "> Tj";
    });
  });
}

void BM_GeneratedLatinText(benchmark::State& state) { run_extraction(state, {latin_pdf()}); }
void BM_GeneratedCjkNonEmbedded(benchmark::State& state) { run_extraction(state, {cjk_non_embedded_pdf()}); }
void BM_GeneratedLargeCidFont(benchmark::State& state) { run_extraction(state, {large_cid_pdf()}); }
BENCHMARK(BM_GeneratedLatinText)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GeneratedCjkNonEmbedded)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GeneratedLargeCidFont)->Unit(benchmark::kMillisecond)->UseRealTime();

// From a stopped engine to the text of the first page: engine start, document open, page
// load and extraction. The first iteration of the process is also reported alone.
void BM_InitToFirstPage(benchmark::State& state) {
  const std::string path = latin_pdf();
  PDFManager::release();
  std::size_t sink = 0;
  double first_ms = -1.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    PDFManager::init();
    if (PDFManager::load_document(path, "") == 0 && PDFManager::load_page(0) != nullptr) {
      sink += extract_loaded_page();
    }
    PDFManager::close_document();
    if (first_ms < 0.0) {
      first_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    state.PauseTiming();
    PDFManager::release();
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(sink);
  state.counters["first_ms"] = first_ms;
}
BENCHMARK(BM_InitToFirstPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
}  // namespace reader_extraction
