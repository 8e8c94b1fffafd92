#include "fixtures/bullet_font.h"
#include "fixtures/damaged_copies.h"
#include "fixtures/fixture_paths.h"
#include "fixtures/image_fixtures.h"
#include "fixtures/object_index_fixtures.h"
#include "fixtures/path_fixtures.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/text_fixtures.h"
#include "fixtures/widget_fixtures.h"
#include "model/page.h"
#include "pdf/engine/engine_objects.h"
#include "pdf/images/pdf_image.h"
#include "pdf/paths/pdf_path.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"
#include "pdf/source/pdf_page_object_index.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace morvent::base {
namespace {

using testing::ReaderTest;

// Seeds the damage; MORVENT_FUZZ_SEED replaces it to explore other damage or replay one.
constexpr std::uint32_t kDefaultSeed = 20261217;
// Pages read per document: damage of the shared objects shows on the first pages already.
constexpr int kMaxPagesPerDocument = 3;
// A variant damages the whole file or one window of this size (xref, a page, a stream).
constexpr std::size_t kDamageWindow = 4096;
constexpr int kMaxHitsShift = 6;  // 1 to 64 damaged bytes per variant

struct Source {
  std::string name;
  std::string path;
  int pages;  // of the undamaged file
};

// What a run reached, printed so that a change of the damage or of the reader that stops the
// extractors from running shows.
struct Coverage {
  int files = 0, variants = 0, opened = 0, pages = 0, chars = 0, paths = 0, path_groups = 0,
      picture_records = 0, pictures = 0, valid_indexes = 0, index_records = 0;
};

std::ostream& operator<<(std::ostream& out, const Coverage& c) {
  return out << c.files << " files, " << c.variants << " variants, " << c.opened << " opened, "
             << c.pages << " pages, " << c.chars << " chars, " << c.paths << " paths in "
             << c.path_groups << " groups, " << c.picture_records << " picture records, "
             << c.pictures << " pictures, " << c.valid_indexes << " valid indexes of "
             << c.index_records << " records";
}

std::uint32_t fuzz_seed() {
  const char* text = std::getenv("MORVENT_FUZZ_SEED");
  return text != nullptr ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10))
                         : kDefaultSeed;
}

// Generated files, one per extractor's kind of content.
std::vector<Source> fixture_sources() {
  return {
      {"sample (text, table, list, image)", fixtures::sample_pdf(), 2},
      {"image objects, forms, shading", fixtures::image_objects_pdf(), 1},
      {"transparent image", fixtures::transparent_image_pdf(), 1},
      {"object kinds", fixtures::object_kinds_pdf(), 1},
      {"clipped paths", fixtures::clipped_paths_pdf(), 1},
      {"layered paths", fixtures::layered_paths_pdf(), 1},
      {"looping forms", fixtures::looping_forms_pdf(3), 1},
      {"styled text", fixtures::styled_text_pdf(), 1},
      {"embedded bullet font", fixtures::bullet_list_pdf(), 1},
      {"malformed widgets", fixtures::malformed_widget_pdf(), 1},
  };
}

// The corpus files with the page counts of their manifest; empty without the corpus.
std::vector<Source> corpus_sources() {
  std::vector<Source> sources;
  std::ifstream manifest(fixtures::corpus_dir().string() + "/MANIFEST.tsv");
  std::string line;
  std::getline(manifest, line);  // column names
  while (std::getline(manifest, line)) {
    std::istringstream row(line);
    std::string name, pages;
    if (std::getline(row, name, '\t') && std::getline(row, pages, '\t')) {
      sources.push_back({name, fixtures::corpus_dir().string() + "/" + name, std::stoi(pages)});
    }
  }
  return sources;
}

// Variant 0 is the file itself; the others overwrite 1 to 64 random bytes, in the whole file
// (odd variants) or in one random window.
std::string damaged_variant(const std::string& original, int variant, std::mt19937& random) {
  if (variant == 0 || original.empty()) return original;
  const int hits = 1 << (variant % (kMaxHitsShift + 1));
  if (variant % 2 == 1 || original.size() <= kDamageWindow) {
    return fixtures::with_random_damage(original, hits, random);
  }
  std::uniform_int_distribution<std::size_t> start(0, original.size() - kDamageWindow);
  const std::size_t first = start(random);
  std::string damaged = original;
  damaged.replace(
      first, kDamageWindow,
      fixtures::with_random_damage(original.substr(first, kDamageWindow), hits, random));
  return damaged;
}

// How much of each source is read: its variants, and whether the pages' pictures are rendered
// (seconds a page for large photos under the sanitizer).
struct Reading {
  int variants;
  bool render_pictures;
};

// Text, paths, picture records (and their pictures) and the object index of the loaded page,
// each under the checks its interface promises.
void read_loaded_page(engine::FPDF_PAGE page, int page_index,
                      const PdfSourceFileFingerprint& fingerprint, bool render_pictures,
                      Coverage& coverage) {
  nimbel::common::Page text_page;
  nimbel::common::Document document;
  PDFManager::get_page_text(text_page, document);
  for (const nimbel::common::TextSpan& span : text_page.spans) {
    coverage.chars += static_cast<int>(span.chars.size());
  }

  coverage.paths += static_cast<int>(PDFPath::get_path_objects_from_page(page, true).size());
  coverage.path_groups += static_cast<int>(PDFPath::get_path_groups_from_page(page).size());

  PdfPageObjectIndex index(page, PDFManager::get_text_page(),
                           static_cast<std::uint32_t>(page_index + 1), fingerprint);
  if (index.valid) {
    ++coverage.valid_indexes;
    coverage.index_records += static_cast<int>(index.records.size());
    EXPECT_EQ(index.find_record(0), nullptr);
    for (const PdfSourceObjectRecord& record : index.records) {
      EXPECT_NE(index.resolve_and_validate(page, record.source_id), nullptr) << record.source_id;
    }
  } else {
    EXPECT_TRUE(index.records.empty());
  }

  std::vector<ImageLike> likes;
  std::uint64_t counter = 0;
  const nimbel::common::Rect clip{0, 0, PDFManager::get_page_width(),
                                  PDFManager::get_page_height()};
  PDFImage::get_image_objects(engine::page_holder(page), counter, PDFManager::get_page_matrix(),
                              TextMatrix{}, clip, false, &index, likes, true);
  coverage.picture_records += static_cast<int>(likes.size());
  for (const ImageLike& like : likes) EXPECT_LT(like.walk_index, counter);
  index.release_live_object_lookup();
  if (render_pictures) {
    coverage.pictures +=
        static_cast<int>(PDFImage::render_page_images(page, std::move(likes)).size());
  }

  PDFManager::get_page_hd_image(0.25f);
}

// Opens every variant of `source` and reads its first pages. The undamaged file opens with the
// page count it is known to have; a damaged one opens or fails with code 2 and no pages.
void read_variants(const Source& source, const Reading& reading, std::uint32_t seed,
                   int source_index, Coverage& coverage) {
  const std::string original = fixtures::file_bytes(source.path);
  ASSERT_FALSE(original.empty()) << source.path;
  ++coverage.files;
  for (int variant = 0; variant < reading.variants; ++variant) {
    ++coverage.variants;
    SCOPED_TRACE(source.name + ", variant " + std::to_string(variant) + ", seed " +
                 std::to_string(seed));
    std::seed_seq seeds{seed, static_cast<std::uint32_t>(source_index),
                        static_cast<std::uint32_t>(variant)};
    std::mt19937 random(seeds);
    const fixtures::ScratchPdf file(damaged_variant(original, variant, random));
    ASSERT_FALSE(file.path().empty());
    const int code = PDFManager::load_document(file.path(), "");
    if (variant == 0) {
      ASSERT_EQ(code, kReaderSuccess);
      EXPECT_EQ(PDFManager::get_page_count(), source.pages);
    }
    ASSERT_TRUE(code == kReaderSuccess || code == kReaderCannotOpen) << code;
    if (code == kReaderCannotOpen) {
      EXPECT_EQ(PDFManager::get_page_count(), 0);
      continue;
    }
    ++coverage.opened;
    const PdfSourceFileFingerprint fingerprint = make_pdf_source_file_fingerprint(file.path());
    const int pages = std::min(PDFManager::get_page_count(), kMaxPagesPerDocument);
    for (int page_index = 0; page_index < pages; ++page_index) {
      engine::FPDF_PAGE page = PDFManager::load_page(page_index);
      if (page == nullptr) continue;
      ++coverage.pages;
      read_loaded_page(page, page_index, fingerprint, reading.render_pictures, coverage);
      PDFManager::close_page();
    }
    PDFManager::close_document();
    PDFImage::clear_source_raster_cache();
  }
  EXPECT_EQ(engine::ScopedPdfDocument::open_count(), 0);
}

class ReaderFuzzTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    std::cout << "damage seed " << seed_ << " (set MORVENT_FUZZ_SEED to change it)\n";
    RecordProperty("seed", std::to_string(seed_));
  }
  void read_all(const std::vector<Source>& sources, const Reading& reading) {
    Coverage coverage;
    for (std::size_t i = 0; i < sources.size(); ++i) {
      read_variants(sources[i], reading, seed_, static_cast<int>(i), coverage);
    }
    std::cout << "read " << coverage << "\n";
  }
  const std::uint32_t seed_ = fuzz_seed();
};

// Damaged copies (random bytes overwritten, seeded) go through the whole reader: open, pages,
// text, paths, picture records, the object index and the raster. None crashes, hangs or trips
// the sanitizer.
TEST_F(ReaderFuzzTest, DamagedFixturePdfsNeverBreakTheReader) {
  read_all(fixture_sources(), {64, true});
}

TEST_F(ReaderFuzzTest, DamagedCorpusPdfsNeverBreakTheReader) {
  const std::vector<Source> sources = corpus_sources();
  if (sources.empty()) GTEST_SKIP() << fixtures::missing_corpus_message(fixtures::corpus_dir());
  read_all(sources, {24, false});
}

}  // namespace
}  // namespace morvent::base
