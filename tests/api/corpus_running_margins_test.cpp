#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/corpus_text.h"
#include "morvent/error_code.h"
#include "pdf/reader_test_support.h"
#include "processing_converter.h"
#include "scratch_folder.h"

namespace {

using morvent::base::InternalConvertOptions;
using nimbel::common::ConvertType;
using nimbel::common::Page;
using morvent::testing::ProcessingConverter;
using nimbel::common::PageObject;

// The texts of the band's objects without white space, so that word spacing does not matter.
std::string band_text(const std::vector<PageObject>& band) {
  std::string text;
  for (const PageObject& object : band) {
    const nimbel::common::TextObject* payload = object.get_text();
    if (payload == nullptr) continue;
    for (const auto& line : payload->lines) {
      for (const auto& span : line.spans) {
        for (const char c : span.text) {
          if (std::isspace(static_cast<unsigned char>(c)) == 0) text.push_back(c);
        }
      }
    }
  }
  return text;
}

std::string with_page_number(std::string pattern, int number) {
  const std::size_t at = pattern.find("{n}");
  if (at != std::string::npos) pattern.replace(at, 3, std::to_string(number));
  return pattern;
}

class CorpusRunningMarginsTest : public morvent::base::testing::ReaderTest {};

// The running header and the page-number footer of real documents end up in every page's
// header and footer bands for DOCX.
TEST_F(CorpusRunningMarginsTest, RunningHeadersAndPageNumberFootersFormBands) {
  MORVENT_SKIP_WITHOUT_CORPUS_FILE(morvent::fixtures::corpus_dir());
  struct Case {
    const char* file;
    const char* header;  // without white space; {n} is the page number
    const char* footer;
    int first_page;  // pages before it are exempt
  };
  const Case cases[] = {
      // The title page has neither.
      {"reportlab-userguide.pdf", "UserGuide", "Page{n}", 2},
      {"mkgrkindex.pdf", "mkgrkindex.nw", "{n}of9", 1},
      // The page number stands in the header; the footer repeats a note.
      {"Sample.pdf", "Seite{n}", "Bittebeachten", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::filesystem::path path = morvent::fixtures::corpus_dir() / c.file;
    if (!std::filesystem::exists(path)) {
      std::printf("%s %s\n", morvent::fixtures::kUncheckedStepMarker,
                  morvent::fixtures::missing_corpus_message(path).c_str());
      continue;
    }
    const morvent::testing::ScratchFolder output;
    InternalConvertOptions options{};
    options.extract_images = true;
    options.layout_mode = 1;  // text flows in the body, as the host asks for DOCX
    ProcessingConverter converter(path.string(), output.path(), ConvertType::kDocx, options);
    ASSERT_EQ(converter.extract(), morvent::base::kSuccess);
    ASSERT_EQ(converter.process_pages(), morvent::base::kSuccess);
    for (const Page& page : converter.pages()) {
      if (page.number < c.first_page) continue;
      const std::string header = band_text(page.header_objects);
      const std::string footer = band_text(page.footer_objects);
      EXPECT_NE(header.find(with_page_number(c.header, page.number)), std::string::npos)
          << "page " << page.number << " header: " << header;
      EXPECT_NE(footer.find(with_page_number(c.footer, page.number)), std::string::npos)
          << "page " << page.number << " footer: " << footer;
    }
  }
}

}  // namespace
