/*
 * Checks the index of a page's objects: the ids, nesting, paint order, boxes and flags of its
 * records, and the way from a record back to an engine object and the reverse. Tests mostly build
 * it through index_page, which leaves the indexed page as the thread's current one, so a later
 * PDFManager::get_page returns that page until another is loaded. A source id is a record's
 * position plus one, so records[4] and find_record(5) name the same record. Boxes are in display
 * coordinates, with y growing downwards from the top of the page.
 */
#include "pdf/source/pdf_page_object_index.h"

#include "fixtures/damaged_copies.h"
#include "fixtures/full_page_fixtures.h"
#include "fixtures/object_index_fixtures.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/reader_fixtures.h"
#include "fixtures/text_fixtures.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace morvent::base::pdf_page_object_index_cases {
namespace {

using testing::ReaderTest;

// In points: wide enough for float rounding in the transforms, far too narrow to confuse two
// whole-point edges.
constexpr float kBoxTolerance = 0.01f;

// Loads page `page_index` of `path` as this thread's page and indexes it the way page
// extraction does.
std::unique_ptr<PdfPageObjectIndex> index_page(const std::string& path, int page_index) {
  // A failed load gives null instead of a test failure, so callers must check the pointer first.
  // The damaged-copy test depends on this to pass over pages that cannot be loaded.
  if (PDFManager::load_document(path, "") != kReaderSuccess) return nullptr;
  engine::FPDF_PAGE page = PDFManager::load_page(page_index);
  if (page == nullptr) return nullptr;
  // The loader counts pages from 0 and the index from 1: page_index 0 becomes page object number
  // 1.
  return std::make_unique<PdfPageObjectIndex>(page, PDFManager::get_text_page(),
                                              static_cast<std::uint32_t>(page_index + 1),
                                              make_pdf_source_file_fingerprint(path));
}

void expect_box(const PdfSourceObjectBBox& box, const PdfSourceObjectBBox& expected) {
  EXPECT_NEAR(box.left, expected.left, kBoxTolerance);
  EXPECT_NEAR(box.top, expected.top, kBoxTolerance);
  EXPECT_NEAR(box.right, expected.right, kBoxTolerance);
  EXPECT_NEAR(box.bottom, expected.bottom, kBoxTolerance);
}

bool has(const PdfSourceObjectRecord& record, PdfSourceObjectFlag flag) {
  return PdfPageObjectIndex::has_flag(record, flag);
}

TEST_F(ReaderTest, EmptyPageGivesAValidEmptyIndex) {
  const auto index = index_page(fixtures::empty_page_pdf(), 0);
  ASSERT_TRUE(index);
  EXPECT_TRUE(index->valid);
  EXPECT_TRUE(index->records.empty());
  // Even a page without objects has a non-zero signature; 0 is what an index built without a page
  // carries.
  EXPECT_NE(index->page_signature, 0u);
  EXPECT_EQ(index->page_object_number, 1u);
  // Id 0 names no record: it is the parent id of top-level objects and the answer of a lookup that
  // finds nothing.
  EXPECT_EQ(index->find_record(0), nullptr);
  EXPECT_EQ(index->find_record(1), nullptr);
  EXPECT_TRUE(index->matches_page(*index));
}

TEST_F(ReaderTest, TwoPlacementsOfOneFormGiveTwoSubtreesInPaintOrder) {
  const auto index = index_page(fixtures::form_placements_pdf(), 0);
  ASSERT_TRUE(index);
  ASSERT_TRUE(index->valid);
  // Page height 792: display y = 792 - y. The form's square 10..90 placed at (50, 50) covers
  // 60..140 on the page, placed at (300, 400) it covers 310..390 x 410..490.
  constexpr std::uint32_t kNone = kNoSourcePaintOrder;
  struct Expected {
    std::uint32_t parent_id;
    PdfSourceObjectType type;
    // Object positions from the page downwards: {1, 0} is the first object inside the page's
    // second object.
    std::vector<std::uint32_t> index_path;
    // `first` and `last` span the paint orders of the record's whole subtree; for a leaf both
    // equal its own paint order.
    std::uint32_t paint_order, first, last;
    bool visible_text;
    PdfSourceObjectBBox box;
  };
  using T = PdfSourceObjectType;
  // Forms take a record and an id but no paint order of their own, so seven records share the
  // orders 0 to 4. The form with id 2 spans 1..2 and the one with id 5 spans 3..4, the orders of
  // their children.
  const std::vector<Expected> expected{
      {0, T::kPath, {0}, 0, 0, 0, false, {0, 772, 20, 792}},
      {0, T::kForm, {1}, kNone, 1, 2, true, {60, 652, 140, 732}},
      {2, T::kPath, {1, 0}, 1, 1, 1, false, {60, 652, 140, 732}},
      {2, T::kText, {1, 1}, 2, 2, 2, true, {}},
      {0, T::kForm, {2}, kNone, 3, 4, true, {310, 302, 390, 382}},
      {5, T::kPath, {2, 0}, 3, 3, 3, false, {310, 302, 390, 382}},
      {5, T::kText, {2, 1}, 4, 4, 4, true, {}},
  };
  // Must stop the test on a mismatch, because the loop and the checks after it index into
  // `records` directly.
  ASSERT_EQ(index->records.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE("record " + std::to_string(k + 1));
    const PdfSourceObjectRecord& record = index->records[k];
    const Expected& want = expected[k];
    EXPECT_EQ(record.source_id, k + 1);
    EXPECT_EQ(record.parent_id, want.parent_id);
    EXPECT_EQ(record.type, want.type);
    EXPECT_EQ(record.index_path, want.index_path);
    EXPECT_EQ(record.paint_order, want.paint_order);
    EXPECT_EQ(record.first_paint_order, want.first);
    EXPECT_EQ(record.last_paint_order, want.last);
    // A form row expects this flag as well when a text inside it is visible, so the flag passes
    // from a child to its form.
    EXPECT_EQ(has(record, PdfSourceObjectFlag::kVisibleText), want.visible_text);
    // Text rows leave their expected box blank; glyph boxes are checked after the loop against the
    // surrounding square.
    if (want.type != T::kText) expect_box(record.bbox, want.box);
  }
  // The glyphs sit inside the square of their own placement.
  EXPECT_GT(index->records[3].bbox.left, 60.0f);
  EXPECT_LT(index->records[3].bbox.bottom, 732.0f);
  EXPECT_GT(index->records[6].bbox.left, 310.0f);
  EXPECT_LT(index->records[6].bbox.bottom, 382.0f);
  EXPECT_EQ(index->find_record(8), nullptr);
}

TEST_F(ReaderTest, LiveLookupFindsEachEngineObjectUntilReleased) {
  auto index = index_page(fixtures::form_placements_pdf(), 0);
  ASSERT_TRUE(index && index->valid);
  const engine::PdfiumApi* api = engine::pdfium_api();
  engine::FPDF_PAGE page = PDFManager::get_page();
  engine::FPDF_PAGEOBJECT square = api->FPDFPage_GetObject(page, 0);
  // The first form and its two children take ids 2 to 4, so the second form, at page position 2,
  // has id 5 and its text, the second child, id 7.
  engine::FPDF_PAGEOBJECT second_form = api->FPDFPage_GetObject(page, 2);
  engine::FPDF_PAGEOBJECT second_text = api->FPDFFormObj_GetObject(second_form, 1);
  // The same lookup is asked before and after the release, so it has to follow the index's state
  // and not keep the mapping it saw when it was made.
  const SourceIdLookup lookup = make_source_id_lookup(index.get());

  EXPECT_EQ(index->find_source_id(square), 1u);
  EXPECT_EQ(index->find_source_id(second_form), 5u);
  EXPECT_EQ(lookup(second_text), 7u);
  EXPECT_EQ(index->find_source_id(nullptr), 0u);
  // Without an index the result is still callable and answers 0, so code holding a lookup needs no
  // separate null case.
  EXPECT_EQ(make_source_id_lookup(nullptr)(square), 0u);

  index->release_live_object_lookup();
  EXPECT_EQ(index->find_source_id(square), 0u);
  EXPECT_EQ(lookup(second_text), 0u);
  // The release gives up only the mapping from engine objects; the records stay readable.
  EXPECT_EQ(index->records.size(), 7u);
}

TEST_F(ReaderTest, SignatureIsStableAcrossLoadsAndObjectsResolveOnTheOtherLoad) {
  const std::string path = fixtures::form_placements_pdf();
  auto first = index_page(path, 0);
  ASSERT_TRUE(first && first->valid);
  // Engine objects end with their document, so the mapping is dropped before the close. From here
  // on `first` has to work from its records alone.
  first->release_live_object_lookup();
  PDFManager::close_document();

  auto second = index_page(path, 0);
  ASSERT_TRUE(second && second->valid);
  EXPECT_EQ(first->page_signature, second->page_signature);
  EXPECT_TRUE(first->matches_page(*second));
  engine::FPDF_PAGE page = PDFManager::get_page();
  for (const PdfSourceObjectRecord& record : first->records) {
    SCOPED_TRACE("record " + std::to_string(record.source_id));
    // A round trip across two loads: an id from the old index resolves to an object of the new
    // page, and the new index must give that object the same id.
    engine::FPDF_PAGEOBJECT object = first->resolve_and_validate(page, record.source_id);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(second->find_source_id(object), record.source_id);
  }
  // 0 and 8 lie just outside the valid ids 1 to 7.
  EXPECT_EQ(first->resolve_and_validate(page, 0), nullptr);
  EXPECT_EQ(first->resolve_and_validate(page, 8), nullptr);

  // Page 2 of the same file: another signature, and page 1's first square is not its square.
  auto other_page = index_page(path, 1);
  ASSERT_TRUE(other_page && other_page->valid);
  EXPECT_NE(other_page->page_signature, first->page_signature);
  EXPECT_FALSE(other_page->matches_page(*first));
  EXPECT_EQ(first->resolve_and_validate(PDFManager::get_page(), 1), nullptr);
}

TEST_F(ReaderTest, IndexesOfOtherBytesOrInvalidIndexesNeverMatch) {
  const std::string path = fixtures::form_placements_pdf();
  auto bound = index_page(path, 0);
  ASSERT_TRUE(bound && bound->valid);
  // Indexes the very page `bound` was built on, but with a default fingerprint. The signatures
  // come out equal, so only the fingerprint can keep the two from matching.
  PdfPageObjectIndex unbound(PDFManager::get_page(), nullptr, 1, PdfSourceFileFingerprint{});
  // The reverse case: a valid fingerprint but no page to index.
  PdfPageObjectIndex no_page(nullptr, nullptr, 1, make_pdf_source_file_fingerprint(path));

  EXPECT_TRUE(unbound.valid);
  EXPECT_EQ(unbound.page_signature, bound->page_signature);
  EXPECT_FALSE(bound->matches_page(unbound));  // the file fingerprint is invalid
  EXPECT_FALSE(no_page.valid);
  EXPECT_TRUE(no_page.records.empty());
  EXPECT_EQ(no_page.page_signature, 0u);
  EXPECT_EQ(no_page.page_object_number, 0u);
  EXPECT_TRUE(no_page.fingerprint.valid);
  // It does not match even itself: equal fields are not enough when the index is invalid.
  EXPECT_FALSE(no_page.matches_page(no_page));
  EXPECT_EQ(no_page.find_record(1), nullptr);
}

TEST_F(ReaderTest, FlagsAndBoxesFollowPaintClipAndTransparency) {
  const auto index = index_page(fixtures::object_flags_pdf(), 0);
  ASSERT_TRUE(index && index->valid);
  using F = PdfSourceObjectFlag;
  struct Case {
    const char* name;
    std::uint32_t source_id;
    std::vector<F> set;
    std::vector<F> clear;
  };
  // A flag that is in neither list of a row is not checked for that object.
  const Case cases[] = {
      {"fill text", 1, {F::kVisibleText}, {F::kVisiblePaint, F::kHasClip}},
      {"invisible text", 2, {}, {F::kVisibleText}},
      {"form holding clip-only text", 3, {}, {F::kVisibleText}},
      {"clip-only text", 4, {}, {F::kVisibleText}},
      {"clipped away", 5, {F::kHasClip, F::kVisiblePaint}, {}},
      {"partly clipped", 6, {F::kHasClip, F::kVisiblePaint}, {}},
      {"fill alpha 0", 7, {}, {F::kVisiblePaint, F::kSoftMask}},
      {"fill alpha 0.5", 8, {F::kVisiblePaint}, {F::kSoftMask, F::kNonNormalBlend}},
      // The engine reports the blend only as transparency the alphas do not explain.
      {"blend Multiply", 9, {F::kVisiblePaint, F::kSoftMask}, {}},
  };
  ASSERT_EQ(index->records.size(), 9u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The ids run from 1 to 9 and the record count was asserted above, so the lookup finds a
    // record for each row.
    const PdfSourceObjectRecord& record = *index->find_record(c.source_id);
    for (F flag : c.set) EXPECT_TRUE(has(record, flag)) << flag_bit(flag);
    for (F flag : c.clear) EXPECT_FALSE(has(record, flag)) << flag_bit(flag);
  }
  // Clipped away: the all-zero box. Partly clipped: 100..150 cut at x = 120.
  const PdfSourceObjectBBox& gone = index->records[4].bbox;
  // Record 5 still carries kVisiblePaint, as its row above expects, so the flag alone does not
  // tell that the clip left nothing; the box has to be read too.
  EXPECT_TRUE(gone.is_empty());
  expect_box(gone, {0, 0, 0, 0});
  // The y range 200..250 flips to 542..592 in display coordinates.
  expect_box(index->records[5].bbox, {120, 792 - 250, 150, 792 - 200});
}

TEST_F(ReaderTest, EachEngineObjectKindGetsItsTypeAndPaintFlag) {
  const auto index = index_page(fixtures::object_kinds_pdf(), 0);
  ASSERT_TRUE(index && index->valid);
  using T = PdfSourceObjectType;
  struct Case {
    const char* name;
    T type;
    bool visible_paint;
  };
  // Rows stand in record order, with the path in the form right after its form. kVisiblePaint
  // belongs to the object's own painting: the form does not get it from the path it holds, and
  // text does not get it at all.
  const Case cases[] = {{"text", T::kText, false},   {"path", T::kPath, true},
                        {"image", T::kImage, true},  {"inline image", T::kImage, true},
                        {"shading", T::kShading, true}, {"form", T::kForm, false},
                        {"path in form", T::kPath, true}, {"empty form", T::kForm, false}};
  ASSERT_EQ(index->records.size(), std::size(cases));
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(cases[k].name);
    EXPECT_EQ(index->records[k].type, cases[k].type);
    EXPECT_EQ(has(index->records[k], PdfSourceObjectFlag::kVisiblePaint), cases[k].visible_paint);
  }
  // A form that paints nothing has no paint-order range.
  EXPECT_EQ(index->records.back().first_paint_order, kNoSourcePaintOrder);
  EXPECT_EQ(index->records.back().last_paint_order, kNoSourcePaintOrder);
  // The image's unit square placed at 200..250 x 600..650; the shading cut to its clip.
  expect_box(index->records[2].bbox, {200, 792 - 650, 250, 792 - 600});
  // The y range 300..400 flips to 392..492.
  expect_box(index->records[4].bbox, {100, 792 - 400, 200, 792 - 300});
}

// Seeded damaged copies: each page either indexes validly, with every record found again by
// its own fingerprint, or leaves an invalid index; nothing crashes.
TEST_F(ReaderTest, DamagedDocumentsIndexConsistentlyOrNotAtAll) {
  const std::string original = fixtures::file_bytes(fixtures::object_kinds_pdf());
  ASSERT_FALSE(original.empty());
  // The fixed seed repeats the same number sequence in each run. The generator is shared by all
  // variants, so the damage in variant 5 depends on the draws made for 0 to 4; running one variant
  // alone gives other bytes.
  std::mt19937 random(20261217);
  int valid_indexes = 0;
  for (int variant = 0; variant < 16; ++variant) {
    SCOPED_TRACE(variant);
    // The damage argument grows from 4 for the first variant to 34 for the last.
    const fixtures::ScratchPdf file(fixtures::with_random_damage(original, 4 + variant * 2, random));
    if (PDFManager::load_document(file.path(), "") != kReaderSuccess) continue;
    for (int page_index = 0; page_index < PDFManager::get_page_count(); ++page_index) {
      // Loads the document again and makes this page current, which the get_page call below relies
      // on.
      const auto index = index_page(file.path(), page_index);
      if (!index || !index->valid) continue;
      ++valid_indexes;
      for (const PdfSourceObjectRecord& record : index->records) {
        EXPECT_NE(index->resolve_and_validate(PDFManager::get_page(), record.source_id), nullptr);
      }
    }
    // Closed before `file` goes out of scope at the end of the iteration, so the document is not
    // left open on a scratch file that is gone.
    PDFManager::close_document();
  }
  // Keeps the test from passing without having checked anything, should no copy index validly.
  EXPECT_GT(valid_indexes, 0);
}

// nested_forms_pdf(n): n forms, each inside the one before, the innermost holding a path. The
// engine parses forms 40 deep at most, inside engine::kMaxFormDepth, so every level it parses
// is indexed.
TEST_F(ReaderTest, FormNestingIsIndexedAsDeepAsTheEngineParses) {
  for (const int depth : {20, 40}) {
    SCOPED_TRACE(depth);
    const auto index = index_page(fixtures::nested_forms_pdf(depth), 0);
    ASSERT_TRUE(index);
    EXPECT_TRUE(index->valid);
    // One record per form plus the path: depth 20 gives 21 records, and the path's index path has
    // 21 steps, one for each level.
    const auto records = static_cast<std::size_t>(depth) + 1;
    ASSERT_EQ(index->records.size(), records);
    EXPECT_EQ(index->records.back().index_path.size(), records);
    EXPECT_EQ(index->records.back().paint_order, 0u);
    // The outermost form covers the paint order of the single painted object, however deep that
    // lies.
    EXPECT_EQ(index->records.front().first_paint_order, 0u);
  }
}

// The index load_page builds in its hold is the one built after it, handed out once, and it
// goes with its page.
TEST_F(ReaderTest, AnIndexBuiltAtLoadIsThePagesOwn) {
  const std::string path = fixtures::full_text_pages_pdf();
  const PdfSourceFileFingerprint fingerprint = make_pdf_source_file_fingerprint(path);
  // The reference for the comparison: an index of the same page made from a load that was given no
  // fingerprint.
  const auto built_after = index_page(path, 1);
  ASSERT_TRUE(built_after && built_after->valid);

  ASSERT_NE(PDFManager::load_page(1, true, &fingerprint), nullptr);
  // Takes the index prepared by the load, so the next call with the same fingerprint has to build
  // another.
  const auto built_at_load = PDFManager::create_page_object_index(fingerprint);
  ASSERT_TRUE(built_at_load && built_at_load->valid);
  EXPECT_EQ(built_at_load->page_object_number, 2u);
  EXPECT_EQ(built_at_load->page_signature, built_after->page_signature);
  EXPECT_EQ(built_at_load->records.size(), built_after->records.size());
  EXPECT_TRUE(built_at_load->fingerprint == fingerprint);
  EXPECT_NE(PDFManager::create_page_object_index(fingerprint), nullptr);  // a new one

  // Built for the first page and not taken: loading the second drops it.
  ASSERT_NE(PDFManager::load_page(0, true, &fingerprint), nullptr);
  // This load passes no fingerprint, so nothing is prepared for the second page. An index left
  // over from the first would show page object number 1 below.
  ASSERT_NE(PDFManager::load_page(1), nullptr);
  EXPECT_EQ(PDFManager::create_page_object_index(fingerprint)->page_object_number, 2u);

  // Built for another fingerprint: the index handed out is bound to the one asked for.
  ASSERT_NE(PDFManager::load_page(1, true, &fingerprint), nullptr);
  // One byte more in the size is enough to make the fingerprint a different one, while the loaded
  // page stays the same.
  PdfSourceFileFingerprint other = fingerprint;
  other.byte_size += 1;
  EXPECT_TRUE(PDFManager::create_page_object_index(other)->fingerprint == other);
}

}  // namespace
}  // namespace morvent::base::pdf_page_object_index_cases
