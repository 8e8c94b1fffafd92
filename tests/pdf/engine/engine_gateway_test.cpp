/*
 * Makes engine functions throw and checks that the gateway turns this into an ordinary failure
 * value, tells resource exhaustion from other errors, and logs the function's name. A script
 * stands in for one engine function during a scope, so calls through the usual wrappers reach it;
 * when the scope ends the engine's own function is back. The log is checked in child processes,
 * the rest in the test process.
 */
#include "pdf/engine/engine_failures.h"

#include "fixtures/marked_content_fixtures.h"
#include "model/vel_logger.h"
#include "pdf/engine/engine_handles.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/engine/scripted_engine_function.h"
#include "pdf/reader_test_support.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include <mutex>

namespace morvent::base::engine::engine_gateway {
namespace {

using base::testing::ReaderTest;
using testing::ScriptedEngineFunction;
using testing::ScriptedThrow;
using testing::throw_scripted;

// Engine functions are plain pointers that cannot capture anything, so the kind to throw is passed
// through this global and has to be set before the call.
ScriptedThrow g_throw = ScriptedThrow::kBadAlloc;

FPDF_PAGE throwing_load_page(FPDF_DOCUMENT, int) { throw_scripted(g_throw); }
// The unnamed kind throws an int, which no handler for std::exception catches.
void throwing_render(FPDF_BITMAP, FPDF_PAGE, int, int, int, int, int, int) {
  throw_scripted(ScriptedThrow::kUnnamed);
}

// If the engine cannot open the file the owner comes back empty, so the failure shows at the
// caller.
ScopedPdfDocument open_fixture() {
  const std::string path = fixtures::deep_marked_content_pdf(2);
  std::lock_guard lock(engine_mutex());
  return ScopedPdfDocument(pdfium_api()->FPDF_LoadDocument(path.c_str(), nullptr));
}

// The pattern is a regular expression, which is why its parentheses are escaped.
struct ThrowCase {
  const char* name;
  ScriptedThrow kind;
  bool exhaustion;
  const char* log_pattern;
};
constexpr ThrowCase kThrowCases[] = {
    {"our bad_alloc", ScriptedThrow::kBadAlloc, true,
     "PDF engine call FPDF_LoadPage failed: out of memory \\(std::bad_alloc\\)"},
    {"an exception no clause names", ScriptedThrow::kUnnamed, true,
     "PDF engine call FPDF_LoadPage failed with an unknown exception, taken as resource "
     "exhaustion"},
    {"another standard exception", ScriptedThrow::kRuntimeError, false,
     "PDF engine call FPDF_LoadPage failed with exception: scripted engine failure"},
};

TEST_F(ReaderTest, GatewayTurnsAThrowingEngineCallIntoItsFailureValue) {
  const ScopedPdfDocument document = open_fixture();
  ASSERT_TRUE(document);
  for (const ThrowCase& c : kThrowCases) {
    g_throw = c.kind;
    // Each case gets its own watch, so the last one can expect no exhaustion right after two that
    // report it.
    const EngineExhaustionWatch watch;
    {
      // The script ends with this block, so the load after it reaches the real engine function
      // again.
      const ScriptedEngineFunction script(&PdfiumApi::FPDF_LoadPage, &throwing_load_page);
      EXPECT_FALSE(load_page(document.get(), 1)) << c.name;
    }
    EXPECT_EQ(watch.exhausted(), c.exhaustion) << c.name;
    EXPECT_TRUE(load_page(document.get(), 1)) << c.name << ": the document stays usable";
  }
}

TEST_F(ReaderTest, ARenderThatThrowsLeavesTheReaderWithAPageRaster) {
  ASSERT_EQ(PDFManager::load_document(fixtures::deep_marked_content_pdf(2), ""), 0);
  // The page is loaded before the script is in place, so drawing is the only step that fails.
  ASSERT_NE(PDFManager::load_page(0, false), nullptr);
  const EngineExhaustionWatch watch;
  {
    const ScriptedEngineFunction script(&PdfiumApi::FPDF_RenderPageBitmap, &throwing_render);
    EXPECT_FALSE(PDFManager::get_page_hd_image().empty());
  }
  EXPECT_TRUE(watch.exhausted());
  PDFManager::close_document();
}

// A plain test: each child starts the engine itself (run_logged_then_exit) and logs one call.
TEST(EngineGatewayLogTest, AContainedCallIsLoggedWithTheFunctionsName) {
  MORVENT_SKIP_WITHOUT_ENGINE();
  // This style starts the test program anew for each child instead of continuing in a forked copy,
  // so no child inherits the parent's threads or engine state.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const ThrowCase& c : kThrowCases) {
    const auto run = [&c] {
      base::testing::run_logged_then_exit([&c] {
        const ScopedPdfDocument document = open_fixture();
        const ScriptedEngineFunction script(&PdfiumApi::FPDF_LoadPage, &throwing_load_page);
        g_throw = c.kind;
        load_page(document.get(), 0);
      });
    };
    // Exit code 0 shows that the exception never escaped the call; the pattern then checks the
    // logged line.
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0),
                std::string("\\[error\\] .*") + c.log_pattern + "\n")
        << c.name;
  }
}

}  // namespace
}  // namespace morvent::base::engine::engine_gateway
