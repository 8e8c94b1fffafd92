#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "docx/model/document.h"
#include "docx/package/docx_file.h"
#include "docx/writer/package_assembly.h"

namespace {

constexpr int kParagraphs = 1000;

// Fills `doc` with `kParagraphs` paragraphs of three styled runs each, every tenth with a link.
void fill_document(razizov::model::Doc& doc) {
  for (int i = 0; i < kParagraphs; ++i) {
    razizov::model::Paragraph& p = doc.appendParagraph();
    p.setLineSpacingLines(1.15);
    p.setAfterSpacingTwip(120);
    p.style.indentFirstLine = 420;
    p.appendRun("Paragraph " + std::to_string(i) + " opens with plain text, ", 10.5, "Arial", "");
    razizov::model::Text& bold = p.appendRun("continues in bold\tafter a tab, ", 10.5, "Arial", "");
    bold.style.bold = true;
    bold.style.color = "1F497D";
    p.appendRun("and ends in a long enough sentence to look like real body text.", 10.5,
                "Times New Roman", "SimSun");
    if (i % 10 == 0) p.appendHyperlink("link", "https://example.com/" + std::to_string(i));
  }
}

void BM_BuildPackage1000Paragraphs(benchmark::State& state) {
  razizov::model::Doc doc;
  fill_document(doc);
  for (auto _ : state) benchmark::DoNotOptimize(razizov::serialize::buildPackage(doc));
  state.SetItemsProcessed(state.iterations() * kParagraphs);
}
BENCHMARK(BM_BuildPackage1000Paragraphs)->Unit(benchmark::kMillisecond);

void BM_WriteDocx1000Paragraphs(benchmark::State& state) {
  razizov::model::Doc doc;
  fill_document(doc);
  std::string folder = (std::filesystem::temp_directory_path() / "docx_bench_XXXXXX").string();
  if (!::mkdtemp(folder.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string path = folder + "/bench.docx";
  for (auto _ : state) {
    if (!razizov::opc::writeToDocx(razizov::serialize::buildPackage(doc), path, 6)) {
      state.SkipWithError("writeToDocx failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kParagraphs);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_WriteDocx1000Paragraphs)->Unit(benchmark::kMillisecond);

}  // namespace
