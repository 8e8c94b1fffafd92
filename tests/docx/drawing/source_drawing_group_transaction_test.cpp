/*
 * Checks that committing a patch to a page's outputs is all or nothing. PageOutputs owns the lists
 * and hands out a state of pointers to them, so a commit through that state is read back from the
 * fixture. three_groups makes a valid patch that consumes every output on the page, and the
 * refusal cases each spoil it or the page in one way. The last test covers the other kind of
 * patch, which rebuilds a group in place without a new token.
 */
#include "docx/drawing/source_drawing_group_transaction.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/page.h"

namespace morvent::conversion::docx::source_drawing_group_transaction {
namespace {

using razizov::model::DrawingGroupPicture;
using razizov::model::DrawingGroupProperties;
using razizov::model::DrawingPathGroupProperties;
using razizov::model::DrawingPathShapeProperties;
using Patch = SourceDrawingOutputPatch;

// The page number 3 sits in the high 32 bits and the serial in the low 32.
constexpr std::uint64_t token_of(std::uint64_t serial) { return (3ull << 32) | serial; }
constexpr std::uint64_t kFirstPaths = token_of(1);
constexpr std::uint64_t kSecondPaths = token_of(2);
constexpr std::uint64_t kThirdPaths = token_of(3);
constexpr std::uint64_t kPicture = token_of(4);

DrawingPathGroupProperties group_of(std::size_t shapes) {
  DrawingPathGroupProperties group;
  group.frame = {0, 0, 12700, 12700};
  group.shapes.resize(shapes);
  return group;
}

SourceOutputOwnershipRecord record_of(std::uint64_t token, SourceOutputKind kind) {
  SourceOutputOwnershipRecord record;
  record.token = token;
  record.page_number = 3;
  record.kind = kind;
  record.exact = true;
  return record;
}

DrawingGroupProperties group_with_children(std::size_t children) {
  DrawingGroupProperties group;
  group.frame = {0, 0, 127000, 254000};
  // The children are blank shapes; what these tests rely on is how many there are.
  for (std::size_t i = 0; i < children; ++i) group.children.emplace_back(DrawingPathShapeProperties{});
  return group;
}

// Page 3 with three emitted path groups of one shape each and one picture, serial at 10.
struct PageOutputs {
  PageOutputs() {
    ownership.valid = true;
    ownership.page_number = 3;
    // Serials 1 to 4 are taken, and the gap up to 10 makes new tokens easy to tell from old ones.
    ownership.next_output_serial = 10;
    ownership.records = {record_of(kFirstPaths, SourceOutputKind::kDrawingPathGroup),
                         record_of(kSecondPaths, SourceOutputKind::kDrawingPathGroup),
                         record_of(kThirdPaths, SourceOutputKind::kDrawingPathGroup),
                         record_of(kPicture, SourceOutputKind::kRasterImage)};
    page.images.emplace_back();
    page.images.back().source_output_token = kPicture;
  }
  // The pointers lead into this fixture, so it must stay in place and outlive the state.
  SourcePageOutputState state() {
    return {&page, &path_groups, &path_group_tokens, &drawing_groups, &drawing_group_tokens, &ownership};
  }
  nimbel::common::Page page;
  std::vector<DrawingPathGroupProperties> path_groups{group_of(1), group_of(1), group_of(1)};
  std::vector<std::uint64_t> path_group_tokens{kFirstPaths, kSecondPaths, kThirdPaths};
  std::vector<DrawingGroupProperties> drawing_groups;
  std::vector<std::uint64_t> drawing_group_tokens;
  SourcePageOutputOwnershipState ownership;
};

Patch::HybridDrawingGroupReplacement hybrid_of(std::uint64_t token) {
  Patch::HybridDrawingGroupReplacement hybrid;
  // The low byte is the serial for these small tokens, giving "hybrid-1" and "hybrid-2".
  hybrid.id = "hybrid-" + std::to_string(token & 0xFF);
  hybrid.tokens = {token};
  // Has to agree with the page, where each path group holds one shape.
  hybrid.shapes_before = 1;
  hybrid.pictures_made = hybrid.vector_shapes_made = 1;
  // Two children, to match the one picture and one vector shape declared above.
  hybrid.group = group_with_children(2);
  return hybrid;
}

Patch::DrawingGroupReplacement mixed_group() {
  Patch::DrawingGroupReplacement mixed;
  mixed.id = "mixed";
  mixed.unit_kind = SourceDrawingUnitKind::kFormSubtree;
  mixed.picture_token = kPicture;
  // The third group is used because the hybrids take the first two, and one output may be replaced
  // only once per patch.
  mixed.path_token = kThirdPaths;
  mixed.shape_count = 1;
  mixed.group = group_with_children(2);
  return mixed;
}

// Two hybrid groups and one mixed group.
Patch three_groups() {
  Patch patch;
  patch.ready = true;
  patch.hybrid_replacements.push_back(hybrid_of(kFirstPaths));
  patch.hybrid_replacements.push_back(hybrid_of(kSecondPaths));
  patch.drawing_group_replacements.push_back(mixed_group());
  return patch;
}

TEST(SourceDrawingGroupTransactionTest, NewGroupsTakeTheNextSerialsInKindOrder) {
  PageOutputs page;
  SourcePageOutputState state = page.state();
  ASSERT_TRUE(commit_source_drawing_group_patch(three_groups(), state));
  // The two hybrids take 10 and 11 and the mixed group 12, which leaves 13 as the next serial.
  EXPECT_EQ(page.drawing_group_tokens, (std::vector<std::uint64_t>{token_of(10), token_of(11), token_of(12)}));
  EXPECT_EQ(page.ownership.next_output_serial, 13u);
  ASSERT_EQ(page.ownership.replacement_transactions.size(), 3u);
  const auto& mixed = page.ownership.replacement_transactions[2];
  EXPECT_EQ(mixed.name, "mixed");
  // The path token is listed ahead of the picture, although the patch names the picture first.
  EXPECT_EQ(mixed.replaced_tokens, (std::vector<std::uint64_t>{kThirdPaths, kPicture}));
  // 0, 0, 127000, 254000 EMU is 0, 0, 10, 20 points.
  EXPECT_DOUBLE_EQ(mixed.rect.right, 10.0);
  EXPECT_DOUBLE_EQ(mixed.rect.bottom, 20.0);
  // Replaced outputs keep their place in the lists but lose their records.
  EXPECT_EQ(page.path_group_tokens.size(), 3u);
  std::vector<std::uint64_t> owners;
  for (const auto& record : page.ownership.records) owners.push_back(record.token);
  // All four old records are gone because the patch replaced every output; just the three new
  // groups own anything now.
  EXPECT_EQ(owners, (std::vector<std::uint64_t>{token_of(10), token_of(11), token_of(12)}));
  EXPECT_EQ(page.ownership.records.back().kind, SourceOutputKind::kDrawingGroup);
}

TEST(SourceDrawingGroupTransactionTest, ARefusedPatchLeavesThePageAsItWas) {
  struct Case {
    const char* name;
    std::function<void(Patch&, PageOutputs&)> spoil;
  };
  const Case cases[] = {
      {"the last mixed replacement names no path shape it holds",
       [](Patch& p, PageOutputs&) { p.drawing_group_replacements.back().shape_count = 2; }},
      {"not ready", [](Patch& p, PageOutputs&) { p.ready = false; }},
      {"no replacement",
       [](Patch& p, PageOutputs&) {
         p = Patch{};
         // Set again after the reset; otherwise the patch would be refused for not being ready and
         // the case would prove nothing new.
         p.ready = true;
       }},
      {"a token named by a hybrid and a mixed group",
       [](Patch& p, PageOutputs&) { p.drawing_group_replacements.back().path_token = kFirstPaths; }},
      {"picture and paths of one token",
       [](Patch& p, PageOutputs&) { p.drawing_group_replacements.back().picture_token = kThirdPaths; }},
      {"a path token listed twice on the page", [](Patch&, PageOutputs& o) { o.path_group_tokens[1] = kFirstPaths; }},
      {"the serial is exhausted", [](Patch&, PageOutputs& o) { o.ownership.next_output_serial = 0xFFFFFFFFu; }},
      {"the picture also sits in a fat object",
       [](Patch&, PageOutputs& o) {
         o.page.fat_objects.emplace_back();
         o.page.fat_objects.back().members.emplace_back(nimbel::common::ObjectType::kFigure, nimbel::common::Rect{}, 1.0f, 0);
         // The copy keeps the picture's token, so one token now stands for an image in two places
         // on the page.
         o.page.fat_objects.back().members.back().payload =
             std::make_unique<nimbel::common::ImageObject>(o.page.images.front());
       }},
      {"a vector group of one token",
       [](Patch& p, PageOutputs&) {
         Patch::VectorDrawingGroupReplacement vector;
         vector.tokens = {kFirstPaths};
         vector.shapes_before = vector.shapes_after = 1;
         vector.group = group_with_children(1);
         // Dropping the other replacements leaves the vector group as the one possible ground for
         // refusal.
         p = Patch{};
         p.ready = true;
         p.vector_group_replacements.push_back(std::move(vector));
       }},
      {"a vector group that grows",
       [](Patch& p, PageOutputs&) {
         Patch::VectorDrawingGroupReplacement vector;
         vector.tokens = {kFirstPaths, kSecondPaths};
         // The count before is right, two groups of one shape each, so what is refused is the rise
         // from 2 to 3.
         vector.shapes_before = 2;
         vector.shapes_after = 3;
         vector.group = group_with_children(3);
         p = Patch{};
         p.ready = true;
         p.vector_group_replacements.push_back(std::move(vector));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageOutputs page;
    Patch patch = three_groups();
    c.spoil(patch, page);
    // Taken after spoiling, because some cases change the page's tokens or serial themselves and
    // the commit must preserve that altered state.
    const auto tokens_before = page.path_group_tokens;
    const auto serial_before = page.ownership.next_output_serial;
    SourcePageOutputState state = page.state();
    std::string reason;
    EXPECT_FALSE(commit_source_drawing_group_patch(std::move(patch), state, &reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_TRUE(page.drawing_groups.empty());
    EXPECT_TRUE(page.drawing_group_tokens.empty());
    EXPECT_EQ(page.path_group_tokens, tokens_before);
    EXPECT_EQ(page.ownership.records.size(), 4u);
    EXPECT_EQ(page.ownership.next_output_serial, serial_before);
    EXPECT_TRUE(page.ownership.replacement_transactions.empty());
  }
}

TEST(SourceDrawingGroupTransactionTest, APathGroupRebuildKeepsItsTokenAndNeedsNoPage) {
  PageOutputs page;
  // Three shapes here must match shapes_before below; the rebuilt group then has two, so the
  // change can be seen.
  page.path_groups[1] = group_of(3);
  Patch patch;
  patch.ready = true;
  Patch::DrawingPathGroupReplacement rebuilt;
  rebuilt.output_token = kSecondPaths;
  rebuilt.shapes_before = 3;
  rebuilt.path_group = group_of(2);
  rebuilt.ownership = record_of(kSecondPaths, SourceOutputKind::kDrawingPathGroup);
  rebuilt.ownership.partition_exact = true;
  patch.path_group_replacements.push_back(std::move(rebuilt));
  SourcePageOutputState state = page.state();
  // Only this local state loses the pointers. A rebuild creates no drawing group, so it must
  // succeed without the page, the drawing group lists or a page number.
  state.page = nullptr;
  state.drawing_groups = nullptr;
  state.drawing_group_tokens = nullptr;
  page.ownership.page_number = 0;
  ASSERT_TRUE(commit_source_drawing_group_patch(std::move(patch), state));
  EXPECT_EQ(page.path_groups[1].shapes.size(), 2u);
  EXPECT_EQ(page.path_group_tokens[1], kSecondPaths);
  // record_of does not set this flag, so it shows that the record was swapped for the rebuilt one
  // at the same position.
  EXPECT_TRUE(page.ownership.records[1].partition_exact);
  // No new token was needed, so the serial stays at 10 and no replacement transaction is logged.
  EXPECT_EQ(page.ownership.next_output_serial, 10u);
  EXPECT_TRUE(page.ownership.replacement_transactions.empty());
}

}  // namespace
}  // namespace morvent::conversion::docx::source_drawing_group_transaction
