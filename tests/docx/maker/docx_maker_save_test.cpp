/*
 * Checks what DocxMaker::save does: which settings reach the document and the package, when it
 * refuses to write, and what is left on disk and in the maker afterwards. Each test that has pages
 * sets the options or contracts first, then calls set_pages and save, and only then reads the
 * results. A false result has two sources, a broken emission contract and a failed write, and
 * contract_failed() tells them apart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "../docx_test_support.h"
#include "docx_maker_test_support.h"
#include "fixtures/ooxml_validate.h"
#include "fixtures/zip_reader.h"

namespace morvent::conversion::docx::testing {
namespace {

using nimbel::common::Page;
using razizov::testing::ScratchDir;

// Makes one page with a single text object for each number. Numbers may repeat, which the contract
// test uses for its {1, 1} case.
std::vector<Page> numbered_pages(std::vector<int> numbers) {
  std::vector<Page> pages;
  for (int number : numbers) {
    pages.push_back(page_of(number));
    pages.back().objects.push_back(text_object("page " + std::to_string(number)));
  }
  return pages;
}

// The tokens are the outputs the page is expected to emit; with the empty default the contract
// asks for none.
WordBodyEmissionContract contract_for(int page_number, const std::vector<std::uint64_t>& tokens = {}) {
  return contract_expecting_drawing_groups(page_number, tokens);
}

TEST(DocxMakerSaveTest, NoPagesSucceedWithoutWriting) {
  const ScratchDir dir;
  DocxMaker maker;
  // Having nothing to write counts as success, so a true result alone does not mean that a file
  // exists.
  EXPECT_TRUE(maker.save(dir.file("empty.docx"), "en-US"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("empty.docx")));
}

TEST(DocxMakerSaveTest, DocumentSettings) {
  struct Case {
    const char* name;
    std::string language;
    std::optional<nimbel::common::Color> background;
    std::optional<bool> overflow;
    std::string written_language;
    std::optional<std::string> written_background;
    bool written_overflow;
  };
  // An empty language falls back to "en-US" and an unset overflow option to true; only an explicit
  // false turns it off.
  const Case cases[] = {
      {"defaults", "", std::nullopt, std::nullopt, "en-US", std::nullopt, true},
      {"given language", "ko-KR", std::nullopt, std::nullopt, "ko-KR", std::nullopt, true},
      {"background without its number sign", "en-US", nimbel::common::Color{255, 0, 16, 255},
       std::nullopt, "en-US", "ff0010", true},
      {"no overflow punctuation", "en-US", std::nullopt, false, "en-US", std::nullopt, false},
  };
  for (const Case& c : cases) {
    std::vector<Page> pages = numbered_pages({1});
    const ScratchDir dir;
    DocxMaker maker;
    maker.background_colour = c.background;
    maker.overflow_punctuation = c.overflow;
    maker.set_pages(pages);
    // The checks below read the package, so a failed save has to end the test here.
    ASSERT_TRUE(maker.save(dir.file("out.docx"), c.language)) << c.name;
    const razizov::model::Doc& doc = maker.document();
    EXPECT_EQ(doc.defaultLanguage, c.written_language) << c.name;
    EXPECT_EQ(doc.backgroundColor, c.written_background) << c.name;
    EXPECT_EQ(doc.styleDefaults.paragraphDefaults.overflowPunct, c.written_overflow) << c.name;
    const auto entries = morvent::fixtures::zip_entries(dir.file("out.docx"));
    // The quotation marks are part of the search, so the language must stand as a whole attribute
    // value in the styles part.
    EXPECT_NE(entries.at("word/styles.xml").find("\"" + c.written_language + "\""),
              std::string::npos)
        << c.name;
    EXPECT_OOXML_VALID(dir.file("out.docx"));
  }
}

TEST(DocxMakerSaveTest, EmissionContracts) {
  struct Case {
    const char* name;
    std::vector<int> page_numbers;
    std::vector<WordBodyEmissionContract> contracts;
    bool written;
  };
  // A page needs no contract: page 1 of the second case has none and the file is still written. In
  // the last case the page holds only text and does not emit the expected token.
  const Case cases[] = {
      {"no contracts", {1, 2, 3}, {}, true},
      {"matching contract", {1, 2}, {contract_for(2)}, true},
      {"a contract's page is missing", {1, 2, 3}, {contract_for(2), contract_for(7)}, false},
      {"two pages with one number", {1, 1}, {contract_for(1), contract_for(2)}, false},
      {"an expected output is not emitted",
       {1},
       {contract_for(1, {(std::uint64_t{1} << 32) | 1})},
       false},
  };
  for (const Case& c : cases) {
    std::vector<Page> pages = numbered_pages(c.page_numbers);
    const ScratchDir dir;
    // The inner scope on the next line closes the stream, so the old content is on disk before
    // save is called.
    const std::string path = dir.file("out.docx");
    { std::ofstream(path) << "kept"; }
    DocxMaker maker;
    maker.set_word_body_emission_contracts(c.contracts);
    maker.set_pages(pages);
    EXPECT_EQ(maker.save(path, ""), c.written) << c.name;
    // In this table each refusal comes from a contract, so the flag must be the exact opposite of
    // the result.
    EXPECT_EQ(maker.contract_failed(), !c.written) << c.name;
    if (c.written) {
      EXPECT_OOXML_VALID(path);
    } else {
      // Nothing is written: the file of that name keeps its content.
      std::ifstream in(path);
      const std::string content((std::istreambuf_iterator<char>(in)), {});
      EXPECT_EQ(content, "kept") << c.name;
      // One entry in the folder means that no temporary file was left beside the old one either.
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1) << c.name;
    }
    // A written package no longer needs its pages; a contract failure hands them all back.
    EXPECT_EQ(maker.take_pages().size(), c.written ? 0u : c.page_numbers.size()) << c.name;
  }
}

TEST(DocxMakerSaveTest, AWriteFailureIsNotAContractFailure) {
  const ScratchDir dir;
  std::vector<Page> pages = numbered_pages({1});
  DocxMaker maker;
  maker.set_pages(pages);
  // The parent folder does not exist. The save must report that and must not create the folder.
  EXPECT_FALSE(maker.save(dir.file("missing/out.docx"), ""));
  EXPECT_FALSE(maker.contract_failed());
  EXPECT_FALSE(std::filesystem::exists(dir.path / "missing"));
}

}  // namespace
}  // namespace morvent::conversion::docx::testing
