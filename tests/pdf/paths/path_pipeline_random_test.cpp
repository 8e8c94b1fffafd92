/*
 * Sends seeded random page paths through the path pipeline and checks properties that must hold
 * for whatever was drawn, not exact results. RandomPaths builds the page; the test then
 * classifies, decomposes, recomposes, sorts, merges, groups and numbers its paths. One ledger and
 * one set of lost source ids pass through these stages, so the provenance calls at the end depend
 * on what the earlier ones recorded. The table-border and summary calls carry no expectation and
 * fail the test only by throwing or crashing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "pdf/paths/pdf_path.h"
#include "pdf/paths/pdf_path_algorithm.h"
#include "pdf/paths/pdf_path_utils.h"
#include "pdf/paths/path_builders.h"

namespace morvent::base::path_pipeline_random {
namespace {

using nimbel::common::PathCommand;
using nimbel::common::PathObject;
using nimbel::common::Rect;
using nimbel::common::ShapeType;
using morvent::test::filled_rectangle;
using morvent::test::rectangle_commands;
using morvent::test::rule;
using morvent::test::stroked;
using nimbel::common::PathComponents;
using nimbel::common::PathGroup;

// Random page paths: rules, runs of short pieces, outlines, fills, malformed command lists and
// coordinates that are NaN, infinite, huge or zero-length.
class RandomPaths {
 public:
  explicit RandomPaths(std::uint32_t seed) : random_(seed) {}

  std::vector<PathObject> make(int count) {
    std::vector<PathObject> paths;
    for (int i = 0; i < count; ++i) {
      PathObject path = one_path();
      path.layer_index = static_cast<std::uint32_t>(i);
      // One path in four has source id 0, meaning no source. The others share 400 ids, so on a
      // page of 3000 paths several paths name the same source and the fragment numbering has real
      // work to do.
      path.source_object_id = pick(0, 3) == 0 ? 0 : static_cast<std::uint32_t>(pick(1, 400));
      path.source_fragment_count = path.source_object_id != 0 ? 1 : 0;
      path.stroke_color = {pick(0, 1) * 255, 0, 0, 255};
      if (pick(0, 30) == 0) path.clip_state = nimbel::common::PathClipState::kClippedAway;
      paths.push_back(std::move(path));
    }
    return paths;
  }

 private:
  // Both ends are included, so pick(0, 3) has four outcomes and pick(0, 30) hits 0 once in 31
  // draws.
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  float coordinate() {
    // Four of the 41 outcomes are special, so about one coordinate in ten is extreme. The two
    // values near the float limit are finite themselves, but their difference overflows to
    // infinity.
    switch (pick(0, 40)) {
      case 0: return std::numeric_limits<float>::quiet_NaN();
      case 1: return std::numeric_limits<float>::infinity();
      case 2: return -3.0e38f;
      case 3: return 3.0e38f;
      default: return std::uniform_real_distribution<float>(-10.0f, 620.0f)(random_);
    }
  }

  PathObject one_path() {
    const float x = coordinate();
    const float y = coordinate();
    const float length = pick(0, 3) == 0 ? 2.0f : std::uniform_real_distribution<float>(0, 300)(random_);
    const float width = pick(0, 10) == 0 ? 0.0f : 0.5f * static_cast<float>(pick(1, 4));
    // Pieces of dotted rows and the rules of ruled grids fall on coarse lattices.
    const float row = std::floor(y / 50) * 50;
    // Pieces are 2 long on a lattice of 4, which leaves gaps of 2 between neighbours: x = 13.7
    // gives column 12 and a piece from 12 to 14, and the next one can start at 16. NaN and
    // infinity pass through floor unchanged.
    const float column = std::floor(x / 4) * 4;
    const float grid_y = 80 + 40 * static_cast<float>(pick(0, 4));
    const float grid_x = 100 + 50 * static_cast<float>(pick(0, 4));
    // Eleven outcomes; the two labels that share the dotted-row branch give it double weight, and
    // outcome 10 falls to the malformed list.
    switch (pick(0, 10)) {
      case 0: return rule(x, y, x + length, y, width);
      case 1: return rule(x, y, x, y + length, width);
      case 2: return rule(x, y, x + length, y + length * 0.5f, width);
      case 3:
      case 4: return rule(column, row, column + 2, row, 1.0f);
      case 5: return stroked(rectangle_commands(x, y, x + length, y + coordinate() * 0.1f), width);
      case 6: return filled_rectangle(x, y, x + length, y + width, ShapeType::kUnclassified);
      case 7: return rule(x, y, x, y, width);  // zero length
      case 8: return rule(100, grid_y, 300, grid_y);
      case 9: return rule(grid_x, 80, grid_x, 240);
      default: return malformed();
    }
  }

  PathObject malformed() {
    std::vector<PathCommand> commands;
    const int count = pick(0, 9);
    for (int i = 0; i < count; ++i) {
      // The number of points is drawn without regard to the command type, so a command may have
      // too few or too many. A count of 0 commands gives a path with no geometry at all.
      PathCommand command{static_cast<ShapeType>(pick(6, 11)), {}};
      const int points = pick(0, 3);
      for (int p = 0; p < points; ++p) command.points.push_back({coordinate(), coordinate()});
      commands.push_back(std::move(command));
    }
    PathObject path = stroked(std::move(commands));
    path.has_fill = pick(0, 1) == 1;
    return path;
  }

  std::mt19937 random_;
};

bool is_finite(const Rect& r) {
  return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) &&
         std::isfinite(r.bottom);
}

TEST(PathPipelineRandomTest, ThousandsOfRandomPathsRunClean) {
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    // The seed is the generator's only input, so the number in a failure message is enough to
    // build the same page again.
    SCOPED_TRACE(seed);
    std::vector<PathObject> paths = RandomPaths(seed).make(3000);
    for (PathObject& path : paths) PDFPathUtils::differentiate_path_object(path, 2.75f);

    PathSourceLineageLedger ledger;
    LostSourceIds lost;
    std::vector<PathObject> pieces = PDFPathUtils::decompose_for_base_path_objects(paths, &ledger);
    PDFPathUtils::recompose_paths_for_secondary_path(pieces, &lost, &ledger);
    PDFPath::sort_path_by_layer_index(pieces);

    PathComponents components;
    components.line_segments = PDFPath::merge_line_segments(pieces, 1.0f, &lost, &ledger);
    components.non_line_paths = PDFPath::get_path_without_line_segments(pieces);
    for (const PathObject& rule : components.line_segments) {
      // Other shapes in the list are passed over. A line must come out of the merge with exactly
      // two commands and a finite box, although the input holds NaN and infinite coordinates.
      if (rule.shape_type != ShapeType::kLine) continue;
      EXPECT_EQ(rule.commands.size(), 2u);
      EXPECT_TRUE(is_finite(rule.bbox));
    }

    std::size_t visible = 0;
    for (const auto* list : {&components.non_line_paths, &components.line_segments}) {
      for (const PathObject& path : *list) {
        visible += path.clip_state != nimbel::common::PathClipState::kClippedAway;
      }
    }
    // Grouping must conserve paths: one that is dropped, or placed in two groups, moves this sum
    // away from the count of paths not clipped away.
    std::size_t grouped = 0;
    for (const PathGroup& group : PDFPathUtils::get_path_groups_for_page(components, 612 * 792)) {
      grouped += group.paths.size();
    }
    EXPECT_EQ(grouped, visible);

    // The border search gets a copy, so the provenance steps below still see the merged lines as
    // they were.
    std::vector<PathObject> rules = components.line_segments;
    PDFPathAlgorithm::find_table_borders(rules);

    // Invalidation comes before numbering, so that paths of lost sources are already marked when
    // fragments are counted.
    PDFPathUtils::invalidate_source_provenance(components, lost, &ledger);
    PDFPathUtils::finalize_semantic_fragment_ids(components, ledger);
    for (const auto* list : {&components.non_line_paths, &components.line_segments}) {
      for (const PathObject& path : *list) {
        // Each path must end in one of three states: a direct source id with its index below the
        // count, a ledger entry that yields fragments, or composite without an entry, which means
        // lost. A path that started with source id 0 can't be plain, so it has to be composite by
        // now.
        const bool plain = !path.has_composite_provenance && path.source_object_id != 0 &&
                           path.source_fragment_index < path.source_fragment_count;
        const bool finalised = path.has_composite_provenance && path.source_lineage_entry_id != 0 &&
                               !PDFPathUtils::source_fragments(path, ledger).empty();
        const bool lost_path = path.has_composite_provenance && path.source_lineage_entry_id == 0;
        EXPECT_TRUE(plain || finalised || lost_path);
      }
    }
    PDFPathUtils::summarize_source_fragments(components, ledger);
  }
}

}  // namespace
}  // namespace morvent::base::path_pipeline_random
