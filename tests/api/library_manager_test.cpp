/*
 * Checks the library-wide calls for logging, model setup, image analyses and page counts, mostly
 * through both LibraryManager and the Zorv_ C functions, which must agree on result codes. The log
 * level and model counts outlive a single call, so the tests that change them set them again
 * before they end. The tests that need the engine skip without it and put their work between
 * Initialize and Release.
 */
#include "morvent/library_manager.h"

#include <gtest/gtest.h>
#include <opencv2/core/utility.hpp>

#include <string>

#include "ai/ordaxis_model.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/reader_fixtures.h"
#include "model/vel_logger.h"
#include "morvent/morvent_c.h"
#include "pdf/reader_test_support.h"

namespace {

using morvent::common::LibraryManager;

// The two flags fold into one threshold. With info on, the warning flag changes nothing; with both
// off, errors still pass.
TEST(LibraryManagerTest, SetLoggerSelectsTheMinimumLevel) {
  struct Case {
    bool info;
    bool warning;
    morvent::LogLevel lowest_enabled;
  };
  const Case cases[] = {{true, false, morvent::kLogInfo},
                        {true, true, morvent::kLogInfo},
                        {false, true, morvent::kLogWarning},
                        {false, false, morvent::kLogError}};
  for (const Case& c : cases) {
    LibraryManager::SetLogger(c.info, c.warning);
    EXPECT_TRUE(morvent::is_log_enabled(c.lowest_enabled)) << c.info << c.warning;
    // Probes the level just under the threshold, which relies on the LogLevel values rising by one
    // with severity.
    EXPECT_FALSE(morvent::is_log_enabled(static_cast<morvent::LogLevel>(c.lowest_enabled - 1)))
        << c.info << c.warning;
  }
  // The level stays set after the test, so later tests in the same process run with warnings on
  // and info off.
  LibraryManager::SetLogger(false, true);
}

// A folder that does not exist gives 29 and a null path gives 2. The casts on nullptr choose
// between the narrow and wide overloads, which a bare nullptr would leave ambiguous.
TEST(LibraryManagerTest, AIModelsAreNotAvailable) {
  EXPECT_EQ(LibraryManager::SetOrdaxisModel("/nonexistent/models", -1), 29);
  EXPECT_EQ(Zorv_SetOrdaxisModel("/nonexistent/models", 0), 29);
  EXPECT_EQ(LibraryManager::SetOrdaxisModel(static_cast<const char*>(nullptr), -1), 2);
  EXPECT_EQ(Zorv_SetOrdaxisModel(nullptr, -1), 2);
  EXPECT_EQ(LibraryManager::SetOrdaxisModel(L"/nonexistent/models", -1), 29);
  EXPECT_EQ(LibraryManager::SetOrdaxisModel(static_cast<const wchar_t*>(nullptr), -1), 2);

  // Counts below one are raised to one, so 0 and -5 both read back as 1, while 3 and 2 are kept as
  // given.
  LibraryManager::SetOrdaxisModelCount(0, -5);
  EXPECT_EQ(morvent::model::OrdaxisModel::get_instance().layout_model_count(), 1);
  EXPECT_EQ(morvent::model::OrdaxisModel::get_instance().table_model_count(), 1);
  Zorv_SetOrdaxisModelCount(3, 2);
  EXPECT_EQ(morvent::model::OrdaxisModel::get_instance().layout_model_count(), 3);
  EXPECT_EQ(morvent::model::OrdaxisModel::get_instance().table_model_count(), 2);
  LibraryManager::SetOrdaxisModelCount(1, 1);
  LibraryManager::ReleaseOrdaxisModel();
}

// OCR has its model (tests/ai/ordaxis_model_test.cpp); the other analyses have none yet.
TEST(LibraryManagerTest, AIFunctionsReportTheMissingModelAndClearOutputs) {
  // The address 0x1 is a marker that is never dereferenced: finding nullptr afterwards proves that
  // the call wrote the output.
  ox_detection* layout = reinterpret_cast<ox_detection*>(0x1);
  ox_table* tables = reinterpret_cast<ox_table*>(0x1);
  int count = 5;
  EXPECT_EQ(Zorv_LayoutAnalysis0(nullptr, 0, &layout, &count), 2);
  EXPECT_EQ(layout, nullptr);
  EXPECT_EQ(count, 0);
  // No model folder was set: the pools are empty and the single models cannot be created.
  unsigned char bytes[] = {1, 2, 3};
  // Marked again because the call above cleared it; otherwise the next nullptr check would pass
  // even if the call left the pointer alone.
  layout = reinterpret_cast<ox_detection*>(0x1);
  EXPECT_EQ(Zorv_LayoutAnalysis0(bytes, 3, &layout, &count), 41);
  EXPECT_EQ(layout, nullptr);
  EXPECT_EQ(Zorv_TableRec("page.png", &tables, &count), 41);
  EXPECT_EQ(tables, nullptr);
  // Only the count pointer differs from the call that gave 41, so the argument check comes before
  // the model is looked for.
  EXPECT_EQ(Zorv_TableRec("page.png", &tables, nullptr), 2);
  EXPECT_EQ(Zorv_MagicColor("page.png", "out.png"), 41);
  ox_dewarp flat{};
  // A nonzero width shows that the failing call resets the result structure.
  flat.image.width = 7;
  EXPECT_EQ(Zorv_Dewarp0(bytes, 3, &flat, "out.png"), 41);
  EXPECT_EQ(flat.image.width, 0);
  EXPECT_EQ(Zorv_Dewarp0(nullptr, 0, nullptr, "out.png"), 2);
  Zorv_TableRecRelease(nullptr, 0);
}

TEST(LibraryManagerTest, NullPathsAreHarmless) {
  EXPECT_EQ(LibraryManager::GetPageCount(static_cast<const char*>(nullptr), nullptr), 0);
  EXPECT_EQ(Zorv_GetPageCount(nullptr, nullptr), 0);
  EXPECT_EQ(LibraryManager::GetPageCount(static_cast<const wchar_t*>(nullptr), nullptr), 0);
  // A surrogate and a value above U+10FFFF are not text; no exception leaves the call.
  const wchar_t bad_path[] = {L'a', static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000),
                              L'\0'};
  EXPECT_EQ(LibraryManager::GetPageCount(bad_path, bad_path), 0);
  LibraryManager::Release();  // without Initialize on this thread's state
}

// The image library starts no worker pool of its own: its loops run on the converting thread.
TEST(LibraryManagerTest, InitializeKeepsImageLoopsOnTheCallingThread) {
  MORVENT_SKIP_WITHOUT_ENGINE();
  LibraryManager::Initialize(static_cast<const char*>(nullptr));
  EXPECT_EQ(cv::getNumThreads(), 1);
  LibraryManager::Release();
}

// Zero pages stands for every failure here, so a wrong password, a damaged file and a missing one
// look alike to the caller.
TEST(LibraryManagerTest, GetPageCountOfGeneratedFiles) {
  MORVENT_SKIP_WITHOUT_ENGINE();
  LibraryManager::Initialize(static_cast<const char*>(nullptr));
  struct Case {
    const char* name;
    std::string path;
    const char* password;
    int pages;
  };
  const Case cases[] = {
      {"two-page sample", morvent::fixtures::sample_pdf(), "", 2},
      {"encrypted, right password", morvent::fixtures::encrypted_pdf(),
       morvent::fixtures::kEncryptedUserPassword, 1},
      {"encrypted, wrong password", morvent::fixtures::encrypted_pdf(), "wrong", 0},
      {"encrypted, null password", morvent::fixtures::encrypted_pdf(), nullptr, 0},
      {"one Letter page", morvent::fixtures::letter_pdf(), "", 1},
      {"an image is not opened here", morvent::fixtures::sample_png(), "", 0},
      {"not a PDF", morvent::fixtures::garbage_pdf(), "", 0},
      {"truncated", morvent::fixtures::truncated_pdf(400), "", 0},
      {"missing file", "/nonexistent/file.pdf", "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LibraryManager::GetPageCount(c.path.c_str(), c.password), c.pages) << c.name;
    // Widening char by char is correct for ASCII paths only.
    const std::wstring wide_path(c.path.begin(), c.path.end());
    // A std::string must not be built from a null pointer, so null becomes empty here and is
    // passed on as null again in the wide call.
    const std::string password = c.password != nullptr ? c.password : "";
    const std::wstring wide_password(password.begin(), password.end());
    EXPECT_EQ(LibraryManager::GetPageCount(wide_path.c_str(),
                                           c.password != nullptr ? wide_password.c_str() : nullptr),
              c.pages)
        << c.name << " (wide)";
    // The C function gets an empty password in place of null, so only the two LibraryManager calls
    // exercise a null one.
    EXPECT_EQ(Zorv_GetPageCount(c.path.c_str(), c.password != nullptr ? c.password : ""),
              c.pages)
        << c.name;
  }
  LibraryManager::Release();
}

}  // namespace
