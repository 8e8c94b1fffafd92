/*
 * Tabulates when a drawing group plan may be used for page output. The plan must be ready and have
 * either a ready group-level result or a child that counts by itself, and a raster child vetoes
 * it.
 */
#include "docx/drawing/source_drawing_groups.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace morvent::conversion::docx {
namespace {

TEST(SourceDrawingGroupsTest, APlanQualifiesForPageOutput) {
  using Kind = SourceDrawingChildKind;
  struct Case {
    const char* name;
    bool ready, vector, picture;
    // A vector child counts only when its compound was merged; picture and atomic picture children
    // count without that flag.
    std::vector<std::pair<Kind, bool>> children;  // kind, compound merged
    bool qualifies;
  };
  const Case cases[] = {
      {"vector group", true, true, false, {}, true},
      {"atomic picture", true, false, true, {}, true},
      {"not ready", false, true, true, {}, false},
      {"nothing planned", true, false, false, {{Kind::kVector, false}}, false},
      {"picture child", true, false, false, {{Kind::kPicture, false}}, true},
      {"atomic picture child", true, false, false, {{Kind::kAtomicPicture, false}}, true},
      {"merged compound vector", true, false, false, {{Kind::kVector, true}}, true},
      {"raster child", true, true, false, {{Kind::kPicture, false}, {Kind::kRaster, false}}, false},
  };
  for (const Case& c : cases) {
    SourceDrawingGroupPlan plan;
    plan.ready = c.ready;
    // Candidate and ready flags move together here, so the table does not tell apart a group that
    // is a candidate but not ready.
    plan.vector_group_candidate = plan.vector_group_ready = c.vector;
    plan.atomic_picture_candidate = plan.atomic_picture_ready = c.picture;
    for (const auto& [kind, merged] : c.children) {
      SourceDrawingChildPlan child;
      child.kind = kind;
      child.compound_merged = merged;
      plan.children.push_back(child);
    }
    EXPECT_EQ(source_drawing_plan_qualifies(plan), c.qualifies) << c.name;
  }
}

}  // namespace
}  // namespace morvent::conversion::docx
