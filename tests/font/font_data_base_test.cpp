/*
 * Tests the process-wide catalogue of installed fonts, so the expected names rely on families such
 * as Liberation, Noto CJK and DejaVu being present on the machine. The FontCatalogueTest cases
 * share one loaded catalogue and read it through get_font_info and find_family, comparing records
 * looked up by real name with those looked up by a Windows or other substitute name. The
 * FontDataBaseTest cases change that same catalogue by setting, requesting and clearing it, and
 * end with it empty. Both groups touch one global state, so a test that leaves records behind can
 * alter what a later one sees.
 */
#include "font/font_data_base.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>
#include <tuple>

#include "font/font_file_enumerator.h"
#include "font/font_scanner.h"
#include "font/word_target_profile.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"

namespace nimbel::font {
namespace {

using morvent::base::FontScanner;
using nimbel::common::FontInfo;
using nimbel::common::FontLanguage;

// The load runs once for the whole suite because the tests below just read the records. A test
// added here must not clear or replace the catalogue, or those that run after it would fail.
class FontCatalogueTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { FontDataBase::load_font_info(); }
  static void TearDownTestSuite() { FontDataBase::get_instance().clear(); }
};

TEST_F(FontCatalogueTest, ListsEveryInstalledFaceOnceInCatalogueOrder) {
  const std::vector<FontInfo>& fonts = FontDataBase::get_font_info();
  ASSERT_FALSE(fonts.empty());
  EXPECT_TRUE(std::is_sorted(fonts.begin(), fonts.end(), FontScanner::catalogue_less));

  // The family is part of the key because one face may be listed under several names: Arial and
  // Liberation Sans lead to the same file. Path and index alone would report such records as
  // duplicates.
  std::set<std::tuple<std::string, int, std::string>> faces;
  std::set<std::string> paths;
  for (const FontInfo& face : fonts) {
    EXPECT_TRUE(faces.emplace(face.path, face.face_index, face.family).second)
        << face.path << " " << face.face_index << " " << face.family;
    EXPECT_TRUE(face.source_font_identity.empty());
    paths.insert(face.path);
  }
  // The reverse check: a font file found on disk must have at least one record. Since paths is a
  // set, the count is 0 or 1 however many faces or names the file has.
  for (const std::string& path : morvent::base::FontFileEnumerator::enumerate()) {
    EXPECT_EQ(paths.count(path), 1u) << path;
  }
}

TEST_F(FontCatalogueTest, NotoCjkCollectionGivesOneRecordPerFace) {
  std::set<int> indexes;
  for (const FontInfo& face : FontDataBase::get_font_info()) {
    // Substitute names such as MS Gothic can point into the same collection, so the prefix keeps
    // the records listed under the fonts' own names.
    if (face.path.ends_with("NotoSansCJK-Regular.ttc") && face.family.starts_with("Noto")) {
      indexes.insert(face.face_index);
    }
  }
  EXPECT_EQ(indexes, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(FontCatalogueTest, WindowsFamiliesResolveToMetricCompatibleFaces) {
  struct Case {
    const char* family;
    const char* file_stem;
  };
  const Case cases[] = {
      {"Arial", "LiberationSans-"},         {"Times New Roman", "LiberationSerif-"},
      {"Courier New", "LiberationMono-"},   {"Arial Narrow", "LiberationSansNarrow-"},
      {"Calibri", "Carlito-"},              {"Cambria", "Caladea-"},
      {"Helvetica", "NimbusSans-"},         {"Times", "NimbusRoman-"},
  };
  for (const Case& c : cases) {
    std::span<const FontInfo> faces = FontDataBase::find_family(c.family);
    ASSERT_FALSE(faces.empty()) << c.family;
    // Regular before bold and italic.
    EXPECT_FALSE(faces.front().bold) << c.family;
    EXPECT_FALSE(faces.front().italic) << c.family;
    for (const FontInfo& face : faces) {
      EXPECT_EQ(face.family, c.family);
      // The hyphen closing each stem matters: "LiberationSans-" does not occur in a
      // LiberationSansNarrow- file name, so Arial cannot pass with a narrow face.
      EXPECT_NE(face.path.find(c.file_stem), std::string::npos) << c.family << " " << face.path;
      EXPECT_GT(face.ascent_72, 0.0f);
    }
    // One record per style.
    std::set<std::tuple<bool, bool>> styles;
    for (const FontInfo& face : faces) styles.emplace(face.bold, face.italic);
    // Two records with the same bold and italic pair would collapse in the set and make it smaller
    // than faces. With two flags, a family here can have at most four records.
    EXPECT_EQ(styles.size(), faces.size()) << c.family;
  }
}

TEST_F(FontCatalogueTest, CjkFamiliesResolveToNotoOfTheirLanguage) {
  struct Case {
    const char* family;
    const char* real_family;
    FontLanguage language;
  };
  const Case cases[] = {
      {"SimSun", "Noto Serif CJK SC", FontLanguage::kSimplifiedChinese},
      {"Microsoft YaHei", "Noto Sans CJK SC", FontLanguage::kSimplifiedChinese},
      {"PMingLiU", "Noto Serif CJK TC", FontLanguage::kTraditionalChinese},
      {"MS Gothic", "Noto Sans CJK JP", FontLanguage::kJapanese},
      {"Malgun Gothic", "Noto Sans CJK KR", FontLanguage::kKorean},
  };
  for (const Case& c : cases) {
    std::span<const FontInfo> faces = FontDataBase::find_family(c.family);
    ASSERT_FALSE(faces.empty()) << c.family;
    std::span<const FontInfo> real = FontDataBase::find_family(c.real_family);
    ASSERT_FALSE(real.empty()) << c.real_family;
    EXPECT_EQ(faces.front().path, real.front().path) << c.family;
    EXPECT_EQ(faces.front().face_index, real.front().face_index) << c.family;
    // The language belongs to the requested name, not to the shared face: MS Gothic must report
    // kJapanese, while the same face looked up as Noto Sans CJK JP reports kSimplifiedChinese in
    // InstalledFacesGetTheirLanguageClass.
    EXPECT_EQ(faces.front().language, c.language) << c.family;
  }
}

TEST_F(FontCatalogueTest, LookupUsesTheFamilyKey) {
  // Arial answers with the metric-compatible Liberation Sans faces, whatever the case.
  const std::span<const FontInfo> upper = FontDataBase::find_family("ARIAL");
  ASSERT_FALSE(upper.empty());
  EXPECT_EQ(upper.size(), FontDataBase::find_family("arial").size());
  EXPECT_EQ(upper.front().path, FontDataBase::find_family("Liberation Sans").front().path);
  // A hyphen in place of the space leads to the same key, and the record still carries the family
  // name as installed, not as typed.
  EXPECT_EQ(FontDataBase::find_family("Liberation-Sans").front().family, "Liberation Sans");
  EXPECT_TRUE(FontDataBase::find_family("Liberation Sans 2").empty()) << "digits belong to the key";
  EXPECT_TRUE(FontDataBase::find_family("No Such Family").empty());
  EXPECT_TRUE(FontDataBase::find_family("123").empty());
}

TEST_F(FontCatalogueTest, InstalledFacesGetTheirLanguageClass) {
  struct Case {
    const char* family;
    FontLanguage language;
  };
  const Case cases[] = {
      {"Liberation Sans", FontLanguage::kLatin},
      {"Loma", FontLanguage::kThai},
      {"Noto Sans CJK JP", FontLanguage::kSimplifiedChinese},
  };
  for (const Case& c : cases) {
    std::span<const FontInfo> faces = FontDataBase::find_family(c.family);
    ASSERT_FALSE(faces.empty()) << c.family;
    EXPECT_EQ(faces.front().language, c.language) << c.family;
  }
}

TEST_F(FontCatalogueTest, ProfileDescribesTheCatalogue) {
  const ::font::WordTargetProfile current = ::font::WordTargetProfileRegistry::current();
  EXPECT_EQ(current.id(), "windows_word/native-fonts-v2/und/96/native");
  EXPECT_NE(current.fingerprint, "cbf29ce484222325");
  // Recomputing from the loaded records must give the same fingerprint, so a current profile
  // derived from a different set of records fails here.
  EXPECT_EQ(current.fingerprint,
            ::font::make_native_word_target_profile(FontDataBase::get_font_info(),
                                                    ::font::WordTargetKind::kWindowsWord, "", "")
                .fingerprint);
}

TEST(FontDataBaseTest, ClearEmptiesTheCatalogue) {
  std::vector<FontInfo> fonts(2);
  fonts[0].family = "A";
  FontDataBase::get_instance().set_font_info(std::move(fonts));
  // The caller's vector has to end up empty, which shows that the records were moved into the
  // catalogue and not copied.
  EXPECT_TRUE(fonts.empty());
  EXPECT_EQ(FontDataBase::get_font_info().size(), 2u);
  FontDataBase::get_instance().clear();
  EXPECT_TRUE(FontDataBase::get_font_info().empty());
  // std::vector::clear keeps its capacity, so a zero capacity requires that the storage itself is
  // given back as well.
  EXPECT_EQ(FontDataBase::get_font_info().capacity(), 0u);
}

// Four threads look up at once in a requested catalogue: one build serves them all, a second
// request leaves it alone, and a cleared catalogue is not built again until requested.
TEST(FontDataBaseTest, RequestedCatalogueIsBuiltOnceByTheFirstLookups) {
  FontDataBase::get_instance().clear();
  FontDataBase::request_font_info();
  constexpr int kThreads = 4;
  // Both vectors get their full size before the threads start and each thread writes just its own
  // slot, so no lock is needed and no element moves.
  std::vector<std::size_t> found(kThreads, 0);
  std::vector<const FontInfo*> storage(kThreads, nullptr);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The index is captured by value because the loop changes t while threads are running. The
    // other captures are references, valid because the threads are joined before the vectors go
    // away.
    threads.emplace_back([&, t] {
      found[t] = FontDataBase::find_family("DejaVu Sans").size();
      storage[t] = FontDataBase::get_font_info().data();
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_GT(found[t], 0u) << "thread " << t;
    // The address of the first record stands for the build: threads that read the same vector get
    // the same pointer.
    EXPECT_EQ(storage[t], storage[0]) << "thread " << t << " saw another build";
  }
  FontDataBase::request_font_info();
  EXPECT_EQ(FontDataBase::get_font_info().data(), storage[0]);
  EXPECT_NE(::font::WordTargetProfileRegistry::current().fingerprint, "cbf29ce484222325");
  FontDataBase::get_instance().clear();
  // This lookup comes after a clear with no new request, so it has to find nothing and must not
  // start a build by itself.
  EXPECT_TRUE(FontDataBase::find_family("DejaVu Sans").empty());
  EXPECT_TRUE(FontDataBase::get_font_info().empty());
}

TEST(FontDataBaseTest, EngineStartRequestsTheCatalogueAndReleaseClearsIt) {
  MORVENT_SKIP_WITHOUT_ENGINE();
  using morvent::base::PDFManager;
  // The second round shows that a release does not block a later start: init has to request the
  // catalogue again, and the lookup has to find fonts again.
  for (const char* start : {"first start", "start after a release"}) {
    PDFManager::init();
    EXPECT_FALSE(FontDataBase::find_family("DejaVu Sans").empty()) << start;
    PDFManager::release();
    EXPECT_TRUE(FontDataBase::get_font_info().empty()) << start;
  }
}

}  // namespace
}  // namespace nimbel::font
