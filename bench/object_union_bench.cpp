// The object union's page pass on a crafted page of 2,000 overlapping layout objects and on a
// dense real page (the corpus user guide's densest text page) under a column layout.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "analysis/object_union/object_union.h"
#include "fixtures/fixture_paths.h"
#include "model/page.h"
#include "pdf/pdf_manager.h"

namespace morvent::core::object_union_cases {
namespace {

using nimbel::common::ConvertType;
using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

constexpr int kObjects = 2000;
constexpr int kWords = 3000;

// Six glyphs, each 4 wide, fill the box of 24 exactly: with left at 28 they run from 28 to 52.
TextSpan word(float left, float top) {
  TextSpan span;
  span.rect = {left, top, left + 24.0f, top + 10.0f};
  span.style.font_size = 10.0f;
  for (int g = 0; g < 6; ++g) {
    nimbel::common::Char glyph;
    glyph.code_point = static_cast<uint32_t>('a' + g);
    glyph.box = {left + 4.0f * static_cast<float>(g), top, left + 4.0f * static_cast<float>(g + 1), top + 10.0f};
    span.chars.push_back(glyph);
  }
  return span;
}

// Overlapping paragraphs and titles of every size over rows of words.
void BM_ObjectUnionOverlappingObjects(benchmark::State& state) {
  // The fixed seed draws the same 2,000 boxes on each run, so results can be compared.
  std::mt19937 random(2000);
  std::uniform_real_distribution<float> x(0.0f, 560.0f);
  std::uniform_real_distribution<float> y(0.0f, 780.0f);
  std::uniform_real_distribution<float> extent(5.0f, 300.0f);
  std::vector<Object> objects;
  for (int i = 0; i < kObjects; ++i) {
    const float left = x(random);
    const float top = y(random);
    // Kinds alternate, and the height is 0.3 of its own drawn extent: boxes are 5 to 300 wide and
    // about 1.5 to 90 high. One that starts near the right or bottom edge can reach past the 600 x
    // 800 page.
    objects.emplace_back(i % 2 == 0 ? ObjectType::kParagraph : ObjectType::kTitle,
                         Rect{left, top, left + extent(random), top + extent(random) * 0.3f}, 0.9f, i);
  }
  std::vector<TextSpan> spans;
  // Twenty words per row, 4 apart, over 150 rows. Rows are 5 apart but words are 10 high, so
  // neighbouring rows overlap by half; the last row ends at 745 + 10 = 755, still on the page.
  for (int i = 0; i < kWords; ++i) spans.push_back(word(static_cast<float>(i % 20) * 28.0f, static_cast<float>(i / 20) * 5.0f));
  for (auto _ : state) {
    // The union writes its result into the page, so each iteration needs a new one; copying the
    // spans into it is timed as well.
    Page page;
    page.page_width = 600.0f;
    page.page_height = 800.0f;
    page.spans = spans;
    ObjectUnion::object_union(objects, ConvertType::kDocx, utils::AnalysisOptions{}, page, nullptr, nullptr, "", {});
    benchmark::DoNotOptimize(page.objects.data());
  }
}
BENCHMARK(BM_ObjectUnionOverlappingObjects)->Unit(benchmark::kMillisecond)->UseRealTime();

// The page's text is extracted once, before the loop. Only the union and the set-up of its page
// are measured.
void BM_ObjectUnionDenseRealPage(benchmark::State& state) {
  base::PDFManager::init();
  const std::string path = (morvent::fixtures::corpus_dir() / "reportlab-userguide.pdf").string();
  Page source;
  nimbel::common::Document document;
  // The page is loaded only if the document opened. Page numbers count from 0, so this is the
  // sixth page.
  if (base::PDFManager::load_document(path, "") != 0 || base::PDFManager::load_page(5) == nullptr) {
    state.SkipWithError("the corpus user guide is absent");
    base::PDFManager::release();
    return;
  }
  source.page_width = base::PDFManager::get_page_width();
  source.page_height = base::PDFManager::get_page_height();
  base::PDFManager::get_page_text(source, document);
  // The page closes before its document, and the manager goes last. The loop below works from the
  // spans and sizes kept in `source`.
  base::PDFManager::close_page();
  base::PDFManager::close_document();
  base::PDFManager::release();
  const float w = source.page_width;
  const float h = source.page_height;
  // A title band over the top 15 percent, then two columns that overlap in the middle: on a page
  // 600 wide they share 288 to 312, so words there fall into both.
  std::vector<Object> objects = {Object(ObjectType::kTitle, {0, 0, w, h * 0.15f}, 0.9f, 0),
                                 Object(ObjectType::kParagraph, {0, h * 0.15f, w * 0.52f, h}, 0.9f, 1),
                                 Object(ObjectType::kParagraph, {w * 0.48f, h * 0.15f, w, h}, 0.9f, 2)};
  for (auto _ : state) {
    Page page;
    page.page_width = w;
    page.page_height = h;
    page.spans = source.spans;
    ObjectUnion::object_union(objects, ConvertType::kDocx, utils::AnalysisOptions{}, page, nullptr, nullptr, "", {});
    benchmark::DoNotOptimize(page.objects.data());
  }
  state.counters["spans"] = static_cast<double>(source.spans.size());
}
BENCHMARK(BM_ObjectUnionDenseRealPage)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace morvent::core::object_union_cases
