/*
 * Turns rows and columns of short line pieces into dotted lines. Recomposition sets long paths
 * aside, buckets the short pieces by whole-unit row or column, sorts each bucket along its axis
 * and passes the large ones to the composer. The composer feeds pieces to a run that grows while
 * properties match and gaps stay small, and is flushed otherwise. Since the run compares a piece
 * only with the one before it, its input must already be in order along the axis.
 */
#include "pdf/paths/dotted_lines.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "pdf/paths/float_guards.h"
#include "pdf/paths/line_segment_queries.h"

namespace morvent::base {
namespace {

using nimbel::common::LineSegmentType;
using nimbel::common::PathObject;
using nimbel::common::ShapeType;

// Asking for at least two commands also guarantees that an accepted piece never looks like the
// run's empty state.
bool is_dotted_candidate(const PathObject& path, bool vertical) {
  const LineSegmentType wanted = vertical ? LineSegmentType::kVertical
                                          : LineSegmentType::kHorizontal;
  return path.shape_type == ShapeType::kLine && path.commands.size() >= 2 &&
         LineSegmentQueries::get_line_segment_type(path) == wanted &&
         LineSegmentQueries::get_line_length_for_line_segment(path) <=
             DottedLineComposition::kDottedPieceLength;
}

// Holds one growing path at a time; an accumulator without commands means that no run is open. A
// run of one piece is emitted as it came, and only a merge changes its shape type to dotted.
class DottedRun {
 public:
  DottedRun(bool vertical, LostSourceIds* lost, PathSourceLineageLedger* ledger,
            std::vector<PathObject>& out)
      : vertical_(vertical), lost_(lost), ledger_(ledger), out_(out) {}

  void add(const PathObject& piece) {
    const float start = vertical_ ? piece.bbox.top : piece.bbox.left;
    if (accumulator_.commands.empty()) {
      accumulator_ = piece;
    } else if (accumulator_.is_same_properties(piece) &&
               std::fabs(start - previous_end_) <= DottedLineComposition::kDottedGap) {
      absorb(piece);
    } else {
      flush();
      accumulator_ = piece;
    }
    previous_end_ = vertical_ ? piece.bbox.bottom : piece.bbox.right;
  }

  void flush() {
    if (!accumulator_.commands.empty()) out_.push_back(std::move(accumulator_));
    // The moved-from path is replaced so that its commands are surely empty; the next piece then
    // starts a run whatever its distance.
    accumulator_ = PathObject();
    previous_end_ = -1.0f;
  }

 private:
  // The merged path keeps the first piece's remaining properties, takes the higher layer index and
  // appends the commands in run order.
  void absorb(const PathObject& piece) {
    PathProvenance::combine_source_provenance(accumulator_, piece, ledger_, lost_);
    accumulator_.shape_type = ShapeType::kDottedLine;
    accumulator_.layer_index = std::max(accumulator_.layer_index, piece.layer_index);
    accumulator_.bbox.union_rect(piece.bbox, true);
    accumulator_.commands.insert(accumulator_.commands.end(), piece.commands.begin(),
                                 piece.commands.end());
  }

  bool vertical_;
  LostSourceIds* lost_;
  PathSourceLineageLedger* ledger_;
  std::vector<PathObject>& out_;
  PathObject accumulator_;
  float previous_end_ = -1.0f;
};

using Bucket = std::vector<PathObject>;

void append_bucket(Bucket& bucket, bool vertical, LostSourceIds* lost,
                   PathSourceLineageLedger* ledger, std::vector<PathObject>& out) {
  if (bucket.size() > 1) {
    // Stable, so pieces with equal keys keep their incoming order.
    std::stable_sort(bucket.begin(), bucket.end(), [&](const PathObject& a, const PathObject& b) {
      return vertical ? ordered_key(a.bbox.top) < ordered_key(b.bbox.top)
                      : ordered_key(a.bbox.left) < ordered_key(b.bbox.left);
    });
  }
  // The minimum counts pieces in the bucket, not in a run: 19 pieces come out unmerged though
  // sorted, while 20 pieces split by a wide gap can still give several shorter dotted lines.
  if (bucket.size() < DottedLineComposition::kDottedRunMinimum) {
    for (PathObject& piece : bucket) out.push_back(std::move(piece));
    return;
  }
  for (PathObject& path :
       DottedLineComposition::compose_dotted_line_segments(bucket, vertical, lost, ledger)) {
    out.push_back(std::move(path));
  }
}

}  // namespace

std::vector<PathObject> DottedLineComposition::compose_dotted_line_segments(
    const std::vector<PathObject>& paths, bool vertical, LostSourceIds* lost_source_ids,
    PathSourceLineageLedger* ledger) {
  std::vector<PathObject> out;
  DottedRun run(vertical, lost_source_ids, ledger, out);
  for (const PathObject& path : paths) {
    if (is_dotted_candidate(path, vertical)) {
      run.add(path);
    } else {
      run.flush();
      out.push_back(path);
    }
  }
  run.flush();
  return out;
}

void DottedLineComposition::recompose_paths_for_secondary_path(std::vector<PathObject>& paths,
                                                               LostSourceIds* lost_source_ids,
                                                               PathSourceLineageLedger* ledger) {
  std::vector<PathObject> rebuilt;
  std::map<std::int32_t, Bucket> columns;
  std::map<std::int32_t, Bucket> rows;
  std::vector<PathObject> short_pieces;
  for (PathObject& path : paths) {
    const float length = LineSegmentQueries::get_line_length_for_line_segment(path);
    // A negative or NaN length fails this test, so such a path stays with the long ones.
    if (length >= 0.0f && length <= kDottedPieceLength) {
      short_pieces.push_back(std::move(path));
    } else {
      rebuilt.push_back(std::move(path));
    }
  }
  for (PathObject& piece : short_pieces) {
    const LineSegmentType type = LineSegmentQueries::get_line_segment_type(piece);
    const float key_source = type == LineSegmentType::kHorizontal ? piece.bbox.top
                                                                    : piece.bbox.left;
    // A piece without a usable row or column key stays a plain path.
    const auto key = truncate_to_int32(std::floor(key_source));
    if (type == LineSegmentType::kHorizontal && key) {
      rows[*key].push_back(std::move(piece));
    } else if (type == LineSegmentType::kVertical && key) {
      columns[*key].push_back(std::move(piece));
    } else {
      rebuilt.push_back(std::move(piece));
    }
  }
  // The maps iterate by ascending key, so columns come out left to right, then rows by rising top.
  // The result no longer follows the incoming order of the paths.
  for (auto& [key, bucket] : columns) append_bucket(bucket, true, lost_source_ids, ledger, rebuilt);
  for (auto& [key, bucket] : rows) append_bucket(bucket, false, lost_source_ids, ledger, rebuilt);
  paths = std::move(rebuilt);
}

// Groups are recomposed without a lost-id list or a ledger.
void DottedLineComposition::recompose_group_for_secondary_path(nimbel::common::PathGroup& group) {
  recompose_paths_for_secondary_path(group.paths, nullptr, nullptr);
}

}  // namespace morvent::base
