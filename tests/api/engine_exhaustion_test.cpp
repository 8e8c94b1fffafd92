// A page the PDF engine runs out of memory on while loading or extracting it is skipped; a
// conversion that converts no page, fails while the engine ran out of memory, or loses to it
// what a page's analysis reads, ends with 7.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/conversion_driver.h"
#include "fixtures/marked_content_fixtures.h"
#include "model/vel_logger.h"
#include "morvent/error_code.h"
#include "pdf/engine/scripted_engine_function.h"
#include "pdf/reader_test_support.h"
#include "scratch_folder.h"

namespace engine_exhaustion {
namespace {

using morvent::base::ConvertOptions;
using morvent::base::engine::FPDF_BYTESTRING;
using morvent::base::engine::FPDF_DOCUMENT;
using morvent::base::engine::FPDF_PAGE;
using morvent::base::engine::FPDF_STRING;
using morvent::base::engine::PdfiumApi;
using morvent::base::engine::testing::ScriptedEngineFunction;
using morvent::base::engine::testing::ScriptedThrow;
using morvent::base::engine::testing::throw_scripted;
using morvent::conversion::Convert;
using morvent::conversion::ConvertPerPage;
using morvent::fixtures::deep_marked_content_pdf;

// Numbers of the pages the last conversion kept when it reached its save step.
std::vector<int> g_kept_pages;

// Extracts like every format and saves nothing but the numbers of the pages it kept.
class KeptPagesConverter : public morvent::common::Converter {
 public:
  KeptPagesConverter(const std::string& input, const std::string& password,
                     const std::string& output,
                     const morvent::base::InternalConvertOptions& options)
      : Converter(input, password, output, nimbel::common::ConvertType::kText, options) {}

  int save_document() override {
    for (const nimbel::common::Page& page : document.pages) g_kept_pages.push_back(page.number);
    return morvent::base::kSuccess;
  }
};

int convert(const std::string& input) {
  g_kept_pages.clear();
  const morvent::testing::ScratchFolder output;
  return Convert<KeptPagesConverter>(input.c_str(), "", output.path().c_str(), ConvertOptions{},
                                     nullptr);
}

// The scripted page load: throws for the failing page (every page when negative), else loads.
struct LoadPageScript {
  int failing_page = -1;
  ScriptedThrow kind = ScriptedThrow::kBadAlloc;
  FPDF_PAGE (*own)(FPDF_DOCUMENT, int) = nullptr;
};
LoadPageScript g_load_page;

FPDF_PAGE scripted_load_page(FPDF_DOCUMENT document, int index) {
  if (g_load_page.failing_page < 0 || index == g_load_page.failing_page) {
    throw_scripted(g_load_page.kind);
  }
  return g_load_page.own(document, index);
}

FPDF_DOCUMENT throwing_load_document(FPDF_STRING, FPDF_BYTESTRING) {
  throw_scripted(ScriptedThrow::kBadAlloc);
}

// The scripted page render: throws for a render of one pixel per point, the rules the page
// analysis reads (the fixture's pages are 612 x 792 points), else renders.
using morvent::base::engine::FPDF_BITMAP;
using RenderFunction = void (*)(FPDF_BITMAP, FPDF_PAGE, int, int, int, int, int, int);
RenderFunction g_own_render = nullptr;

void rule_render_out_of_memory(FPDF_BITMAP bitmap, FPDF_PAGE page, int x, int y, int width,
                               int height, int rotate, int flags) {
  if (width == 612 && height == 792) throw_scripted(ScriptedThrow::kUnnamed);
  g_own_render(bitmap, page, x, y, width, height, rotate, flags);
}

using EngineExhaustionTest = morvent::base::testing::ReaderTest;

TEST_F(EngineExhaustionTest, PagesTheEngineCannotAffordAreSkipped) {
  const std::string input = deep_marked_content_pdf(2);
  struct Case {
    const char* name;
    int failing_page;
    ScriptedThrow kind;
    int result;
    std::vector<int> kept;
  };
  const Case cases[] = {
      {"page 2 out of memory", 1, ScriptedThrow::kBadAlloc, 0, {1}},
      {"page 1 with an unnamed exception", 0, ScriptedThrow::kUnnamed, 0, {2}},
      {"no page affordable", -1, ScriptedThrow::kBadAlloc, 7, {}},
      {"page 2 fails otherwise: unloadable", 1, ScriptedThrow::kRuntimeError, 4, {}},
  };
  for (const Case& c : cases) {
    const ScriptedEngineFunction script(&PdfiumApi::FPDF_LoadPage, &scripted_load_page);
    g_load_page = {c.failing_page, c.kind, script.own()};
    EXPECT_EQ(convert(input), c.result) << c.name;
    EXPECT_EQ(g_kept_pages, c.kept) << c.name;
  }
  EXPECT_EQ(convert(input), 0) << "the engine's own page load is back";
  EXPECT_EQ(g_kept_pages, (std::vector<int>{1, 2}));
}

TEST_F(EngineExhaustionTest, ADocumentTheEngineCannotOpenForMemoryGivesSeven) {
  const std::string input = deep_marked_content_pdf(2);
  const ScriptedEngineFunction script(&PdfiumApi::FPDF_LoadDocument, &throwing_load_document);
  EXPECT_EQ(convert(input), 7);
  const morvent::testing::ScratchFolder output;
  EXPECT_EQ(ConvertPerPage<KeptPagesConverter>(input.c_str(), "", output.path().c_str(),
                                               ConvertOptions{}, nullptr),
            7);
}

// Every page loads and its content is extracted, but the engine cannot draw the rules the page
// analysis reads: the page would be analysed without them, so the conversion ends with 7, not
// with success and a blank raster.
TEST_F(EngineExhaustionTest, RunningOutWhileDrawingForThePageAnalysisGivesSeven) {
  const std::string input = deep_marked_content_pdf(2);
  const ScriptedEngineFunction script(&PdfiumApi::FPDF_RenderPageBitmap, &rule_render_out_of_memory);
  g_own_render = script.own();
  EXPECT_EQ(convert(input), 7);
  EXPECT_TRUE(g_kept_pages.empty());
}

TEST_F(EngineExhaustionTest, MarkedContentOfModerateDepthConvertsNormally) {
  EXPECT_EQ(convert(deep_marked_content_pdf(morvent::fixtures::kMarkedContentDepthNormal)), 0);
  EXPECT_EQ(g_kept_pages, (std::vector<int>{1, 2}));
}

// In a child process under a 1.5 GB address-space limit, the page that needs more than the
// limit is skipped (0) or the conversion reports 7, and the process exits normally.
TEST(EngineExhaustionLimitTest, DeepMarkedContentUnderAnAddressSpaceLimit) {
  MORVENT_SKIP_WITHOUT_ENGINE();
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string input =
      deep_marked_content_pdf(morvent::fixtures::kMarkedContentDepthExhausting);
  ASSERT_FALSE(input.empty());
  const auto run = [&input] {
    morvent::base::testing::run_logged_then_exit([&input] {
      constexpr rlim_t kAddressSpaceLimit = 1536ull << 20;
      const rlimit limit{kAddressSpaceLimit, kAddressSpaceLimit};
      setrlimit(RLIMIT_AS, &limit);
      const int result = convert(input);
      morvent::log_format(morvent::kLogInfo, "deep conversion result {} pages {}", result,
                          g_kept_pages.size());
    });
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "deep conversion result (0 pages 1|7 pages 0)\n");
}

}  // namespace
}  // namespace engine_exhaustion
