#include "api/conversion_driver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/pdf_fixtures.h"
#include "fixtures/reader_fixtures.h"
#include "morvent/error_code.h"
#include "morvent/zorv_conversion.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"
#include "scratch_folder.h"
#include "writers/spreadsheet/txt_converter.h"

namespace conversion_driver {
namespace {

using morvent::base::ConvertOptions;
using morvent::conversion::Convert;
using morvent::conversion::ConvertPerPage;
using ::testing::ElementsAre;

enum class Step { kParse, kProcess, kPrepare, kSave };
enum class Failure { kNone, kBadAlloc, kRuntimeError, kNonStandard };

// What the scripted converter does, and what it saw. One conversion at a time per test.
struct Script {
  int results[4] = {0, 0, 0, 0};
  Step throwing_step = Step::kParse;
  Failure failure = Failure::kNone;
  bool throw_in_constructor = false;
  bool cancel_in_parse = false;
  int selected_pages = 0;
  CConvertCallback* record = nullptr;
  std::vector<Step> steps;
  std::vector<bool> handle_was_self;
  std::vector<std::string> page_ranges;
};
Script g_script;

std::vector<std::pair<int, int>> g_progress;
void record_progress(int done, int total) { g_progress.emplace_back(done, total); }

void fail(Failure failure) {
  switch (failure) {
    case Failure::kBadAlloc: throw std::bad_alloc();
    case Failure::kRuntimeError: throw std::runtime_error("step broke");
    case Failure::kNonStandard: throw 42;
    case Failure::kNone: break;
  }
}

class ScriptedConverter : public morvent::common::Converter {
 public:
  ScriptedConverter(const std::string& input, const std::string& password,
                    const std::string& output, const morvent::base::InternalConvertOptions& o)
      : Converter(input, password, output, nimbel::common::ConvertType::kText, o) {
    if (g_script.throw_in_constructor) throw std::runtime_error("constructor broke");
    g_script.page_ranges.emplace_back(options.page_ranges);
  }
  int parse_document_original_data() override {
    selected_pages.assign(static_cast<std::size_t>(g_script.selected_pages), 0);
    if (g_script.cancel_in_parse) cancel();
    return run(Step::kParse);
  }
  int process_pages() override { return run(Step::kProcess); }
  int prepare_document_for_save() override { return run(Step::kPrepare); }
  int save_document() override { return run(Step::kSave); }

 private:
  int run(Step step) {
    g_script.steps.push_back(step);
    g_script.handle_was_self.push_back(g_script.record != nullptr &&
                                       g_script.record->handle == this);
    if (step == g_script.throwing_step) fail(g_script.failure);
    return g_script.results[static_cast<int>(step)];
  }
};

ConvertOptions empty_options() {
  ConvertOptions options{};
  return options;
}

class ConversionDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_script = Script{};
    g_progress.clear();
    record_ = CConvertCallback{};
    record_.progress = record_progress;
    g_script.record = &record_;
  }
  int convert(const ConvertOptions& options = empty_options()) {
    return Convert<ScriptedConverter>("in.pdf", "", output_.c_str(), options, &record_);
  }
  CConvertCallback record_{};
  morvent::testing::ScratchFolder scratch_;
  std::string output_ = scratch_.file("driver_out.txt");
};

TEST_F(ConversionDriverTest, StepsRunInOrderAndStopAtTheFirstNonZeroResult) {
  struct Case {
    const char* name;
    int results[4];
    int expected;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"all succeed", {0, 0, 0, 0}, 0, {Step::kParse, Step::kProcess, Step::kPrepare, Step::kSave}},
      {"nothing to convert", {4, 0, 0, 0}, 4, {Step::kParse}},
      {"processing fails", {0, 60, 0, 0}, 60, {Step::kParse, Step::kProcess}},
      {"preparing fails", {0, 0, 2, 0}, 2, {Step::kParse, Step::kProcess, Step::kPrepare}},
      {"saving fails", {0, 0, 0, 9}, 9, {Step::kParse, Step::kProcess, Step::kPrepare, Step::kSave}},
  };
  for (const Case& c : cases) {
    SetUp();
    std::copy(std::begin(c.results), std::end(c.results), g_script.results);
    g_script.selected_pages = 3;
    EXPECT_EQ(convert(), c.expected) << c.name;
    EXPECT_EQ(g_script.steps, c.steps) << c.name;
    EXPECT_EQ(g_script.handle_was_self, std::vector<bool>(c.steps.size(), true)) << c.name;
    EXPECT_EQ(record_.handle, nullptr) << c.name;
    // Completion (3, 3) only after four zeros.
    const std::vector<std::pair<int, int>> completion =
        c.expected == 0 ? std::vector<std::pair<int, int>>{{3, 3}}
                        : std::vector<std::pair<int, int>>{};
    EXPECT_EQ(g_progress, completion) << c.name;
  }
}

TEST_F(ConversionDriverTest, CompletionIsReportedOnlyForSelectedPagesAndWithoutCancel) {
  g_script.selected_pages = 0;
  EXPECT_EQ(convert(), 0);
  EXPECT_TRUE(g_progress.empty()) << "no page selected (an image input)";

  SetUp();
  g_script.selected_pages = 2;
  g_script.cancel_in_parse = true;
  EXPECT_EQ(convert(), 0);
  EXPECT_TRUE(g_progress.empty()) << "cancelled";
}

TEST_F(ConversionDriverTest, NullCallbackRecordRunsWithoutCallbacks) {
  g_script.record = nullptr;
  g_script.selected_pages = 2;
  EXPECT_EQ(Convert<ScriptedConverter>("in.pdf", "", output_.c_str(), empty_options(), nullptr),
            0);
  EXPECT_EQ(g_script.steps.size(), 4u);
  EXPECT_TRUE(g_progress.empty());
}

TEST_F(ConversionDriverTest, ExceptionsBecomeResultCodesAndClearTheHandle) {
  struct Case {
    const char* name;
    Step step;
    Failure failure;
    int expected;
  };
  const Case cases[] = {
      {"out of memory while parsing", Step::kParse, Failure::kBadAlloc, 7},
      {"out of memory while saving", Step::kSave, Failure::kBadAlloc, 7},
      {"runtime error while processing", Step::kProcess, Failure::kRuntimeError, 100},
      {"non-standard exception while preparing", Step::kPrepare, Failure::kNonStandard, 100},
  };
  for (const Case& c : cases) {
    SetUp();
    g_script.throwing_step = c.step;
    g_script.failure = c.failure;
    g_script.selected_pages = 1;
    EXPECT_EQ(convert(), c.expected) << c.name;
    EXPECT_EQ(record_.handle, nullptr) << c.name;
    EXPECT_EQ(g_script.steps.back(), c.step) << c.name;
    EXPECT_TRUE(g_progress.empty()) << c.name;
  }
}

TEST_F(ConversionDriverTest, ConstructorFailureLeavesTheRecordUntouched) {
  int sentinel = 0;
  record_.handle = &sentinel;
  g_script.throw_in_constructor = true;
  EXPECT_EQ(convert(), 100);
  EXPECT_EQ(record_.handle, &sentinel);
  EXPECT_TRUE(g_script.steps.empty());
}

// A plain test: the death-test child leaves through _exit, so it must own no scratch folder.
TEST(ConversionDriverLogTest, FailuresWriteTheDriverRecords) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto run_failing = [](Failure failure) {
    morvent::base::testing::run_logged_then_exit([failure] {
      g_script = Script{};
      g_script.throwing_step = Step::kProcess;
      g_script.failure = failure;
      // A free name with the format's extension is used as given and never created here.
      const std::string output = ::testing::TempDir() + "morvent_driver_log_out.txt";
      Convert<ScriptedConverter>("in.pdf", "", output.c_str(), empty_options(), nullptr);
    });
  };
  EXPECT_EXIT(run_failing(Failure::kBadAlloc), ::testing::ExitedWithCode(0),
              "\\[error\\] .*Conversion failed: out of memory");
  EXPECT_EXIT(run_failing(Failure::kRuntimeError), ::testing::ExitedWithCode(0),
              "\\[error\\] .*Conversion failed with exception: step broke");
  EXPECT_EXIT(run_failing(Failure::kNonStandard), ::testing::ExitedWithCode(0),
              "\\[error\\] .*Conversion failed with unknown exception");
}

TEST_F(ConversionDriverTest, RejectsUnusableArguments) {
  ConvertOptions options = empty_options();
  struct Case {
    const char* name;
    const char* input;
    const char* output;
    int language_count;
    bool ocr;
  };
  const Case cases[] = {
      {"null input", nullptr, "out.txt", 0, false},
      {"null output", "in.pdf", nullptr, 0, false},
      {"33 languages", "in.pdf", "out.txt", 33, true},
      {"negative count with OCR", "in.pdf", "out.txt", -1, true},
      {"negative count without OCR", "in.pdf", "out.txt", -1, false},
  };
  for (const Case& c : cases) {
    SetUp();
    options.ocr_language_count = c.language_count;
    options.ocr = c.ocr;
    EXPECT_EQ(Convert<ScriptedConverter>(c.input, "", c.output, options, &record_), 2) << c.name;
    EXPECT_EQ(ConvertPerPage<ScriptedConverter>(c.input, "", c.output, options, &record_), 2)
        << c.name;
    EXPECT_TRUE(g_script.steps.empty()) << c.name;
    EXPECT_EQ(record_.handle, nullptr) << c.name;
  }
  SetUp();
  options.ocr_language_count = 32;
  EXPECT_EQ(convert(options), 0) << "32 languages are accepted";
}

class ConversionReaderTest : public morvent::base::testing::ReaderTest {};

TEST_F(ConversionReaderTest, PerPageModeRunsOneConversionPerPage) {
  struct Case {
    const char* name;
    std::string input;
    int expected;
    std::vector<std::string> page_ranges;  // of the counting converter, then of each page
  };
  const Case cases[] = {
      {"two-page PDF", morvent::fixtures::sample_pdf(), 0, {"", "1", "2"}},
      {"image input", morvent::fixtures::sample_png(), 0, {"", "1"}},
      {"unopenable PDF", morvent::fixtures::garbage_pdf(), 4, {""}},
  };
  for (const Case& c : cases) {
    g_script = Script{};
    CConvertCallback record{};
    g_script.record = &record;
    const morvent::testing::ScratchFolder scratch;
    const std::string output = scratch.path();
    EXPECT_EQ(ConvertPerPage<ScriptedConverter>(c.input.c_str(), "", output.c_str(),
                                                empty_options(), &record),
              c.expected)
        << c.name;
    EXPECT_EQ(g_script.page_ranges, c.page_ranges) << c.name;
    EXPECT_EQ(record.handle, nullptr) << c.name;
  }
}

TEST_F(ConversionReaderTest, PerPageModeStopsAtTheFirstFailingPage) {
  g_script = Script{};
  g_script.results[3] = 9;
  const morvent::testing::ScratchFolder scratch;
  const std::string output = scratch.path();
  EXPECT_EQ(ConvertPerPage<ScriptedConverter>(morvent::fixtures::sample_pdf().c_str(), "",
                                              output.c_str(), empty_options(), nullptr),
            9);
  EXPECT_THAT(g_script.page_ranges, ElementsAre("", "1"));
}

TEST_F(ConversionReaderTest, WideFormsBehaveAsTheUTF8Forms) {
  const morvent::testing::ScratchFolder scratch;
  const std::string input = morvent::fixtures::sample_pdf();
  const std::wstring wide_input(input.begin(), input.end());
  const std::wstring wide_output(scratch.path().begin(), scratch.path().end());
  CConvertCallback record{};
  using morvent::conversion::ZorvConversion;
  EXPECT_EQ(ZorvConversion::StartPDFToOfd(wide_input.c_str(), nullptr, wide_output.c_str(),
                                          empty_options(), &record),
            ZorvConversion::StartPDFToOfd(input.c_str(), "", scratch.path().c_str(),
                                          empty_options(), &record));
  EXPECT_EQ(ZorvConversion::StartPDFToWord(static_cast<const wchar_t*>(nullptr), nullptr,
                                           wide_output.c_str(), empty_options(), &record),
            4)
      << "a null wide input is an empty path";
  EXPECT_TRUE(std::filesystem::exists(scratch.file("sample.ofd")) && std::filesystem::exists(scratch.file("sample(1).ofd")))
      << "each form writes its package";
  ConvertOptions per_page = empty_options();
  per_page.per_page_output = true;
  EXPECT_EQ(ZorvConversion::StartPDFToHtml(wide_input.c_str(), nullptr, wide_output.c_str(),
                                           per_page, &record),
            0);
  EXPECT_TRUE(std::filesystem::exists(scratch.file("sample(1).html"))) << "one file per page";
}

// Cancel questions of a two-page PDF: before opening, then before each page, twice in its image
// operations (after its layout and before its object union) and after it.
int g_cancel_questions = 0;
int g_cancel_at = 0;
bool cancel_at_question() { return ++g_cancel_questions == g_cancel_at; }

TEST_F(ConversionReaderTest, PageLoopReportsProgressAndHonoursCancel) {
  struct Case {
    const char* name;
    int cancel_at;  // 0: never
    int expected;
    std::vector<std::pair<int, int>> progress;
  };
  const Case cases[] = {
      {"runs to the end", 0, 0, {{1, 2}, {2, 2}}},
      {"cancel before opening", 1, 1, {}},
      {"cancel in the first page's image operations", 3, 1, {}},
      {"cancel after the first page", 5, 1, {}},
      {"cancel before the second page", 6, 1, {{1, 2}}},
  };
  for (const Case& c : cases) {
    g_progress.clear();
    g_cancel_questions = 0;
    g_cancel_at = c.cancel_at;
    CConvertCallback record{};
    record.cancel = cancel_at_question;
    record.progress = record_progress;
    const morvent::testing::ScratchFolder scratch;
    const std::string output = scratch.path();
    EXPECT_EQ(Convert<morvent::conversion::Txt>(morvent::fixtures::sample_pdf().c_str(), "",
                                                 output.c_str(), empty_options(), &record),
              c.expected)
        << c.name;
    EXPECT_EQ(g_progress, c.progress) << c.name;
    EXPECT_EQ(record.handle, nullptr) << c.name;
    EXPECT_EQ(scratch.empty(), c.expected != 0) << c.name << ": output written only by a finished run";
  }
}

}  // namespace
}  // namespace conversion_driver
