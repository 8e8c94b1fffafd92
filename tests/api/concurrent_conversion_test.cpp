#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "fixtures/pdf_fixtures.h"
#include "fixtures/reader_fixtures.h"
#include "morvent/library_manager.h"
#include "morvent/morvent_c.h"
#include "pdf/reader_test_support.h"
#include "scratch_folder.h"

namespace concurrent_conversion {
namespace {

using ConversionFunction = int (*)(const char*, const char*, const char*, CConvertOptions,
                                   CConvertCallback*);

thread_local int t_progress_calls = 0;
void count_progress(int, int) { ++t_progress_calls; }
bool never_cancel() { return false; }

class ConcurrentConversionTest : public morvent::base::testing::ReaderTest {};

// Eight threads convert different generated documents at once, each several times. DOCX, text,
// XLSX, JSON and HTML are written; the page images are refused (no scale given: 2) and the
// damaged file gives 4; what matters is that all finish, with the same results as alone, and
// leave their callback records cleared.
TEST_F(ConcurrentConversionTest, EightThreadsConvertAtOnce) {
  struct Job {
    const char* name;
    std::string input;
    const char* password;
    ConversionFunction convert;
    bool per_page;
    int expected;
  };
  const std::vector<Job> jobs = {
      {"sample to DOCX", morvent::fixtures::sample_pdf(), "", Zorv_StartPDFToWord, false, 0},
      {"Letter to text", morvent::fixtures::letter_pdf(), "", Zorv_StartPDFToTxt, false, 0},
      {"widgets to HTML per page", morvent::fixtures::widget_pdf(), "", Zorv_StartPDFToHtml, true,
       0},
      {"path-only to XLSX", morvent::fixtures::path_only_pdf(), "", Zorv_StartPDFToExcel, false,
       0},
      {"nested forms to PPTX", morvent::fixtures::nested_forms_pdf(8), "", Zorv_StartPDFToPpt,
       false, 0},
      {"encrypted to JSON", morvent::fixtures::encrypted_pdf(),
       morvent::fixtures::kEncryptedUserPassword, Zorv_StartPDFToJson, false, 0},
      {"sample to page images", morvent::fixtures::sample_pdf(), "", Zorv_StartPDFToImage, false,
       2},
      {"truncated to OFD", morvent::fixtures::truncated_pdf(600), "", Zorv_StartPDFToOfd, false,
       4},
  };
  constexpr int kRounds = 5;
  const morvent::testing::ScratchFolder scratch;
  std::vector<std::vector<int>> results(jobs.size());
  std::vector<int> uncleared(jobs.size(), 0);
  std::vector<std::thread> threads;
  for (std::size_t j = 0; j < jobs.size(); ++j) {
    threads.emplace_back([&, j] {
      const Job& job = jobs[j];
      CConvertOptions options{};
      options.per_page_output = job.per_page;
      const std::string output = scratch.path();
      for (int round = 0; round < kRounds; ++round) {
        CConvertCallback record{};
        record.progress = count_progress;
        record.cancel = never_cancel;
        results[j].push_back(
            job.convert(job.input.c_str(), job.password, output.c_str(), options, &record));
        if (record.handle != nullptr) ++uncleared[j];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (std::size_t j = 0; j < jobs.size(); ++j) {
    EXPECT_EQ(results[j], std::vector<int>(kRounds, jobs[j].expected)) << jobs[j].name;
    EXPECT_EQ(uncleared[j], 0) << jobs[j].name;
  }
  // The DOCX, text, XLSX, PPTX and JSON conversions leave one document per round each; the HTML
  // conversion one file (and its folder) per page and round.
  std::map<std::string, int> documents;
  for (const auto& entry : std::filesystem::directory_iterator(scratch.path())) {
    const std::string extension = entry.path().extension().string();
    if (entry.is_directory()) {
      std::filesystem::remove_all(entry.path());
      continue;
    }
    if (extension != ".docx" && extension != ".txt" && extension != ".xlsx" &&
        extension != ".json" && extension != ".pptx" && extension != ".html") {
      continue;
    }
    ++documents[extension];
    std::filesystem::remove(entry.path());
  }
  const int html_files = documents[".html"];
  EXPECT_TRUE(html_files > 0 && html_files % kRounds == 0) << html_files;
  documents.erase(".html");
  EXPECT_EQ(documents, (std::map<std::string, int>{
                           {".docx", kRounds}, {".json", kRounds}, {".pptx", kRounds},
                           {".txt", kRounds}, {".xlsx", kRounds}}));
  EXPECT_TRUE(scratch.empty()) << "a failed conversion left an output behind";
}

}  // namespace
}  // namespace concurrent_conversion
