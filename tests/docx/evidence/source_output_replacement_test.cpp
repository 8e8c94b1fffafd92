/*
 * Checks how overlay layers are ordered and whether one new drawing may stand in for old ones
 * without changing what covers what. Each case seeds a state with predicted barriers, records a
 * replacement transaction and reads the verdict from the prediction appended for the new token.
 * Small builders fill in page 1 and the exact flags, so the cases differ in layers, heights,
 * rectangles and tokens.
 */
#include "docx/evidence/source_output_replacement.h"

#include <gtest/gtest.h>

namespace morvent::conversion::docx::source_output_replacement {
namespace {

constexpr std::uint64_t kA = (1ull << 32) | 1;
constexpr std::uint64_t kB = (1ull << 32) | 2;
constexpr std::uint64_t kNew = (1ull << 32) | 9;

WordLayerFact fact(WordLayerPlane plane, std::int32_t height,
                   WordZOrderScheme scheme = WordZOrderScheme::kDrawingRelativeHeight,
                   SourceOutputPlacement placement = SourceOutputPlacement::kBody) {
  return known_word_layer_fact(placement, SourceOutputContainer::kPageDrawing, scheme, plane, height);
}

WordAnchorBarrierPredictionRecord prediction(std::uint64_t token, WordLayerFact layer, SourceOutputRect rect) {
  WordAnchorBarrierPredictionRecord p;
  p.barrier.output_token = token;
  p.barrier.page_number = 1;
  p.barrier.layer = layer;
  p.barrier.rect = rect;
  p.identity_exact = p.geometry_exact = true;
  return p;
}

SourceOutputReplacementTransaction replacing(std::vector<std::uint64_t> tokens, SourceOutputRect rect,
                                             bool behind = false, std::int32_t height = 500) {
  SourceOutputReplacementTransaction t;
  t.name = "r";
  t.new_token = kNew;
  t.replaced_tokens = std::move(tokens);
  t.rect = rect;
  t.behind_text = behind;
  t.relative_height = height;
  return t;
}

SourcePageOutputOwnershipState state_of(std::vector<WordAnchorBarrierPredictionRecord> predictions) {
  SourcePageOutputOwnershipState state;
  state.valid = true;
  state.page_number = 1;
  state.predicted_anchor_barriers = std::move(predictions);
  return state;
}

TEST(SourceOutputReplacementTest, LayersCompareByPlaneThenHeight) {
  using P = WordLayerPlane;
  // EXPECT_FALSE passes here for a result that holds no order at all, while comparing with false
  // means that the first layer is known to lie below the second. Different placements, equal
  // heights and different schemes give no order.
  EXPECT_FALSE(compare_word_layers(fact(P::kInFrontOfText, 5, WordZOrderScheme::kDrawingRelativeHeight,
                                        SourceOutputPlacement::kHeader),
                                   fact(P::kBehindText, 5)));
  // The plane decides before the height: 9 behind the text still lies below 1 in the text layer.
  EXPECT_EQ(compare_word_layers(fact(P::kBehindText, 9), fact(P::kTextLayer, 1)), false);
  EXPECT_FALSE(compare_word_layers(fact(P::kInFrontOfText, 5), fact(P::kInFrontOfText, 5)));
  EXPECT_EQ(compare_word_layers(fact(P::kInFrontOfText, 7), fact(P::kInFrontOfText, 5)), true);
  EXPECT_FALSE(
      compare_word_layers(fact(P::kInFrontOfText, 7), fact(P::kInFrontOfText, 5, WordZOrderScheme::kVmlZIndex)));
  EXPECT_FALSE(word_layer_fact_has_exact_anchor_order(fact(P::kTextLayer, 1)));
  EXPECT_FALSE(word_layer_fact_has_exact_anchor_order(fact(P::kBehindText, 1, WordZOrderScheme::kNoComparableOrder)));
}

TEST(SourceOutputReplacementTest, AReplacementIsCheckedAgainstWhatItOverlaps) {
  const SourceOutputRect left{0, 0, 10, 10};
  const SourceOutputRect right{20, 0, 30, 10};
  const SourceOutputRect both{0, 0, 30, 10};
  // Overlaps `left` between 5 and 10 and `right` between 20 and 25.
  const SourceOutputRect middle{5, 0, 25, 10};
  using P = WordLayerPlane;
  struct Case {
    const char* name;
    std::vector<WordAnchorBarrierPredictionRecord> predictions;
    SourceOutputReplacementTransaction transaction;
    std::vector<std::string> reasons;
  };
  // In the expanded case the new rectangle covers a neighbour on the right that A did not touch,
  // so no earlier order backs the new one. In the interleaving case the neighbour at 200 lies
  // above A at 100 and below B at 300, so no single height keeps both orders. In the last case A
  // was below its neighbour, but the replacement goes in front of the text and so above it.
  const Case cases[] = {
      {"proven", {prediction(kA, fact(P::kInFrontOfText, 100), left), prediction(kB, fact(P::kInFrontOfText, 200), right)},
       replacing({kB, kA, kA}, both), {}},
      {"only A predicted", {prediction(kA, fact(P::kInFrontOfText, 100), left)}, replacing({kA, kB}, left),
       {"replacement-barrier-prediction-incomplete"}},
      {"support expanded",
       {prediction(kA, fact(P::kInFrontOfText, 100), left), prediction(0, fact(P::kInFrontOfText, 300), right)},
       replacing({kA}, both), {"replacement-layer-support-expanded-unproven"}},
      {"interleaving",
       {prediction(kA, fact(P::kInFrontOfText, 100), left), prediction(kB, fact(P::kInFrontOfText, 300), right),
        prediction(0, fact(P::kInFrontOfText, 200), middle)},
       replacing({kA, kB}, both, false, 150), {"replacement-layer-interleaving"}},
      {"order changed",
       {prediction(kA, fact(P::kBehindText, 100), left), prediction(0, fact(P::kBehindText, 200), middle)},
       replacing({kA}, left, false), {"replacement-layer-order-changed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SourcePageOutputOwnershipState state = state_of(c.predictions);
    const bool proven = record_source_output_replacement(&state, c.transaction);
    EXPECT_EQ(proven, c.reasons.empty());
    ASSERT_FALSE(state.predicted_anchor_barriers.empty());
    // The replacement is appended even when it is not proven; its reasons then say why, and
    // identity_exact is false.
    const WordAnchorBarrierPredictionRecord& last = state.predicted_anchor_barriers.back();
    EXPECT_EQ(last.barrier.output_token, kNew);
    EXPECT_EQ(last.output_key, "replacement-r");
    EXPECT_EQ(last.reasons, c.reasons);
    EXPECT_EQ(last.identity_exact, c.reasons.empty());
    ASSERT_EQ(state.replacement_transactions.size(), 1u);
  }
  SourcePageOutputOwnershipState state = state_of(cases[0].predictions);
  record_source_output_replacement(&state, cases[0].transaction);
  EXPECT_EQ(state.predicted_anchor_barriers.size(), 1u);  // both replaced predictions dropped
  // The tokens were passed as B, A, A and are stored sorted and without repeats.
  EXPECT_EQ(state.replacement_transactions[0].replaced_tokens, (std::vector<std::uint64_t>{kA, kB}));
  SourceOutputReplacementTransaction unnamed = cases[0].transaction;
  unnamed.name.clear();
  // A transaction without a name is refused and leaves no trace in the state; the name is also
  // what the output key is formed from, as in replacement-r.
  EXPECT_FALSE(record_source_output_replacement(&state, unnamed));
  EXPECT_EQ(state.replacement_transactions.size(), 1u);
}

}  // namespace
}  // namespace morvent::conversion::docx::source_output_replacement
