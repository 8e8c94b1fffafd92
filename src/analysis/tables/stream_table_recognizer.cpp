/*
 * Chooses the grid of a borderless table by letting several box lists compete.
 * predict_stream_table settles the table box, moves the boxes into its coordinates and cleans the
 * lists; arbitrate then parses a grid from each usable list, scores it and keeps the best. The
 * winning list is parsed once more with the final pass, wide cells may be split along the visual
 * gaps, and the cell check decides on success. Everything between local_inputs and move_cells
 * works relative to the top left corner of the table box, so boxes from outside must be shifted
 * before they join in.
 */
#include "analysis/tables/stream_table_recognizer.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <opencv2/core.hpp>

#include "analysis/tables/cell_box_tests.h"
#include "analysis/tables/stream_span_split.h"
#include "analysis/tables/stream_table_box.h"
#include "analysis/tables/stream_table_cells.h"
#include "analysis/tables/stream_word_blocks.h"
#include "analysis/tables/table_cell_check.h"
#include "analysis/utils/tolerant_sort.h"

namespace veltable {
namespace {

using nimbel::common::Line;
using nimbel::common::Rect;
using nimbel::common::TableObject;

// A candidate below full weight loses this much score per unit of weight.
constexpr float kWeightPenalty = 0.25f;
// Lead a grid normally needs over the current best, so that near ties keep the grid already in
// place.
constexpr float kWinMargin = 0.05f;
// Larger margin around the rule-based wins: the slack gap_rule_accepts grants, and the lead the
// word-list grid needs over a grid that won by rule.
constexpr float kRuleWinMargin = 0.12f;

// Ruled lines handed unchanged to every parse, so that the competing grids differ only by their
// box lists.
struct Rules {
  std::vector<Line> horizontal;
  std::vector<Line> vertical;
};

// One candidate's grid with two ratings: against the common word list, and against the boxes it
// was built from.
struct Trial {
  TableObject table;
  StreamCandidateEvaluation on_words;
  StreamCandidateEvaluation on_own;
};

std::vector<Rect> translated(const std::vector<Rect>& boxes, float dx, float dy) {
  std::vector<Rect> out;
  out.reserve(boxes.size());
  for (const Rect& b : boxes) out.push_back({b.left + dx, b.top + dy, b.right + dx, b.bottom + dy});
  return out;
}

bool has_grid(const TableObject& t) { return t.rows > 0 && t.cols > 0 && !t.table_cells.empty(); }

// Only the rect is carried over. A parse that finds no columns leaves the old grid standing, so
// starting from a used table could pass off an earlier grid as a new one.
TableObject fresh_like(const TableObject& table) {
  TableObject fresh;
  fresh.rect = table.rect;
  return fresh;
}

// Failure is not reported directly: the returned table then has no grid, which callers detect with
// has_grid.
TableObject parsed(const std::vector<Rect>& boxes, const TableObject& like, const Rules& rules, bool final_pass) {
  TableObject t = fresh_like(like);
  StreamTableCells::parse_stream_table_cells(boxes, t, rules.horizontal, rules.vertical, final_pass);
  return t;
}

// Parses without the final pass, since only the winning list gets that one later.
Trial trial_of(const std::vector<Rect>& boxes, const std::vector<Rect>& words, const TableObject& like,
               const Rules& rules) {
  Trial trial{parsed(boxes, like, rules, false), {}, {}};
  trial.on_words = StreamTableCells::evaluate_stream_candidate(trial.table, words);
  trial.on_own = StreamTableCells::evaluate_stream_candidate(trial.table, boxes);
  return trial;
}

float mean_score(const Trial& t) { return 0.5f * (t.on_words.score + t.on_own.score); }

// Lets a candidate win without a clear lead if it keeps the row count and adds one or two columns:
// against 5 columns, 6 or 7 qualify. Nearly all ratios must be close to perfect, and the score may
// trail by at most 0.05, so 0.78 still passes against a best of 0.82.
bool currency_rule_accepts(const StreamTableRectCandidate& c, const Trial& t, const TableObject& table, float s,
                           float best) {
  const StreamCandidateEvaluation& f1 = t.on_words;
  const StreamCandidateEvaluation& f2 = t.on_own;
  return c.weight >= 0.75f && t.table.rows == table.rows && table.cols < t.table.cols &&
         t.table.cols <= table.cols + 2 && f1.word_hit_ratio >= 0.95f && f1.cell_per_word_ratio >= 0.85f &&
         f2.word_hit_ratio >= 0.95f && f2.word_inside_ratio >= 0.95f && f2.cell_per_word_ratio >= 0.95f &&
         f2.narrow_column_ratio == 0.0f && f2.sparse_column_ratio == 0.0f && f2.irregular_row_ratio <= 0.1f &&
         s + kWinMargin >= best;
}

bool gap_rule_accepts(const Trial& t, int32_t max_cols, int32_t col_limit, int32_t word_rows, float words_score,
                      float best) {
  const StreamCandidateEvaluation& f2 = t.on_own;
  return max_cols < t.table.cols && t.table.cols <= col_limit && t.table.rows >= word_rows &&
         f2.word_hit_ratio >= 0.95f && f2.word_inside_ratio >= 0.9f && f2.cell_per_word_ratio >= 0.85f &&
         f2.narrow_column_ratio == 0.0f && f2.sparse_column_ratio == 0.0f && f2.irregular_row_ratio <= 0.1f &&
         f2.score + kRuleWinMargin >= std::max(words_score, best);
}

// The box lists and rules of one contest, relative to the table box. The lists have been through
// cleanup_cell_rects, and candidates left with fewer than two boxes are gone.
struct Inputs {
  std::vector<Rect> semantic;
  std::vector<StreamTableRectCandidate> candidates;
  std::vector<Rect> words;
  Rules rules;
};

// Mean score of a grid over the word list and the first candidate's boxes.
float paired_score(const TableObject& t, const Inputs& in) {
  // Reads candidates.front(), so the candidate list must not be empty; contest_semantic_grid
  // returns early in that case.
  return 0.5f * (StreamTableCells::evaluate_stream_candidate(t, in.words).score +
                 StreamTableCells::evaluate_stream_candidate(t, in.candidates.front().rects).score);
}

// The semantic grid in `table` against each candidate, then the word-list grid; the winner is
// left in `table` and its box list in `best_list`.
void contest_semantic_grid(const Inputs& in, TableObject& table, std::vector<Rect>& best_list) {
  // Set before the early return, so that the list always matches the grid in `table`, even when
  // nothing competes with it.
  best_list = in.semantic;
  if (in.candidates.empty() || in.words.size() < 2) return;
  float best = paired_score(table, in);
  TableObject words_table = parsed(in.words, table, in.rules, false);
  const float words_score = paired_score(words_table, in);
  // Both limits are fixed before the loop, so a winner with more columns does not raise them for
  // later candidates. With 2 columns the limit is max(5, 4) = 5, with 5 it is max(8, 10) = 10.
  const int32_t max_cols = std::max(table.cols, words_table.cols);
  const int32_t col_limit = std::max(max_cols + 3, 2 * max_cols);
  bool by_rule = false;
  for (const StreamTableRectCandidate& c : in.candidates) {
    Trial t = trial_of(c.rects, in.words, table, in.rules);
    // A weight of 0.6 costs 0.25 x 0.4 = 0.1 of the score.
    const float s = mean_score(t) - kWeightPenalty * (1.0f - c.weight);
    if (!has_grid(t.table)) continue;
    bool rule = false;
    // `table` is the current leader here, perhaps an earlier candidate, so the row and column
    // comparison is made with that grid and not necessarily with the semantic one.
    if (c.label == "visual-currency-prefix") rule = currency_rule_accepts(c, t, table, s, best);
    if (c.label == "visual-gap") rule = gap_rule_accepts(t, max_cols, col_limit, words_table.rows, words_score, best);
    if (!(s > best + kWinMargin || rule)) continue;
    // A rule winner may have a lower mean than the grid it replaces. Its own score is used when
    // higher, so that the next candidate does not beat it too easily.
    best = rule ? std::max(t.on_own.score, s) : s;
    table = std::move(t.table);
    best_list = c.rects;
    by_rule = rule;
  }
  // The word grid comes last and must lead clearly: against a best of 0.80 it needs more than
  // 0.85, or more than 0.92 if that best won by rule.
  if (has_grid(words_table) && words_score > best + (by_rule ? kRuleWinMargin : kWinMargin)) {
    table = std::move(words_table);
    best_list = in.words;
  }
}

// Without a semantic grid: the candidates and the word list by their own score (three quarters)
// and the word list's (a quarter). False when none gives a grid.
bool best_of_lists(const Inputs& in, TableObject& table, std::vector<Rect>& best_list) {
  float best = std::numeric_limits<float>::lowest();
  bool won = false;
  std::vector<const std::vector<Rect>*> lists;
  for (const StreamTableRectCandidate& c : in.candidates) lists.push_back(&c.rects);
  // The words go last, and a later list must score strictly higher, so on a tie a candidate beats
  // the word list.
  lists.push_back(&in.words);
  for (const std::vector<Rect>* list : lists) {
    if (list->size() < 2) continue;
    TableObject t = parsed(*list, table, in.rules, false);
    if (!has_grid(t)) continue;
    const float own = StreamTableCells::evaluate_stream_candidate(t, *list).score;
    // With fewer than two words there is nothing useful to rate against, so the own score stands
    // in and the weighted sum equals it.
    const float on_words = in.words.size() < 2 ? own : StreamTableCells::evaluate_stream_candidate(t, in.words).score;
    const float x = 0.75f * own + 0.25f * on_words;
    if (best >= x) continue;
    // The parsed table carries the same rect as `table`, so the move does not lose it for the
    // parses that follow.
    table = std::move(t);
    best = x;
    best_list = *list;
    won = true;
  }
  return won;
}

// Candidates, the semantic boxes and the word list compete; the winner's grid is left in `table`
// and its box list returned. False when no list gives a grid.
bool arbitrate(const Inputs& in, TableObject& table, std::vector<Rect>& best_list) {
  // A semantic grid, if there is one, is the defender that others must beat by a margin. Without
  // it the lists are ranked by plain score.
  if (in.semantic.size() >= 2) {
    StreamTableCells::parse_stream_table_cells(in.semantic, table, in.rules.horizontal, in.rules.vertical, false);
    if (has_grid(table)) {
      contest_semantic_grid(in, table, best_list);
      return true;
    }
  }
  return best_of_lists(in, table, best_list);
}

// Finds a cell that covers several columns but just one row; without such a cell there is nothing
// for the visual gaps to split.
bool spans_columns_in_one_row(const TableObject& t) {
  return std::any_of(t.table_cells.begin(), t.table_cells.end(), [](const auto& cell) {
    return cell.first.start_row == cell.first.end_row && cell.first.start_col < cell.first.end_col;
  });
}

void split_with_visual_gap(const std::vector<StreamTableRectCandidate>& candidates, TableObject& table) {
  const auto gap = std::find_if(candidates.begin(), candidates.end(),
                                [](const StreamTableRectCandidate& c) { return c.label == "visual-gap"; });
  // The size checks make sure that each row has a height and each column a width before the split
  // works on the table.
  if (gap == candidates.end() || gap->rects.empty() || table.rows < 3 || table.cols < 2 ||
      table.height_of_rows.size() < static_cast<std::size_t>(table.rows) ||
      table.width_of_cols.size() < static_cast<std::size_t>(table.cols) || table.table_cells.empty() ||
      !spans_columns_in_one_row(table)) {
    return;
  }
  detail::split_source_spanning_stream_cells(table, gap->rects);
}

Inputs local_inputs(const std::vector<Rect>& boxes, const std::vector<StreamTableRectCandidate>& candidates,
                    const std::vector<Rect>& word_rects, const Rect& box, Rules rules) {
  Inputs in;
  // The boxes are shifted by the table's corner, so the frame starts at zero and has just the
  // table's size.
  const Rect frame{0.0f, 0.0f, box.width(), box.height()};
  const std::vector<Rect> local_boxes = translated(boxes, -box.left, -box.top);
  for (const StreamTableRectCandidate& c : candidates) {
    if (c.rects.size() >= 2) in.candidates.push_back({c.label, translated(c.rects, -box.left, -box.top), c.weight});
  }
  // Makes sure a first candidate exists, because the next line takes its boxes as the words when
  // no word list was given.
  if (in.candidates.empty()) in.candidates.push_back({"semantic-prefix", local_boxes, 1.0f});
  in.words = word_rects.empty() ? in.candidates.front().rects : translated(word_rects, -box.left, -box.top);
  // Works on the boxes as they came, before any cleaning, and must run before `rules` is moved
  // away below.
  in.semantic = detail::stream_word_blocks(local_boxes, rules.horizontal, frame.bottom);
  StreamTableRecognizer::cleanup_cell_rects(frame, in.semantic);
  for (StreamTableRectCandidate& c : in.candidates) StreamTableRecognizer::cleanup_cell_rects(frame, c.rects);
  StreamTableRecognizer::cleanup_cell_rects(frame, in.words);
  // Cleaning can shrink a list below two boxes, so the size is tested again. The candidate list
  // may end up empty here, which both contests allow for.
  std::erase_if(in.candidates, [](const StreamTableRectCandidate& c) { return c.rects.size() < 2; });
  in.rules = std::move(rules);
  return in;
}

void move_cells(TableObject& table, float dx, float dy) {
  for (auto& cell : table.table_cells) {
    cell.second = {cell.second.left + dx, cell.second.top + dy, cell.second.right + dx, cell.second.bottom + dy};
  }
}

}  // namespace

bool StreamTableRecognizer::predict_stream_table(const cv::Mat& crop, const std::vector<Rect>& boxes,
                                                 const std::vector<StreamTableRectCandidate>& candidates,
                                                 const std::vector<Rect>& word_rects, TableObject& table) {
  // Tested here as well as in the other overload, so that no rules are searched in an empty crop.
  if (boxes.size() < 2 || crop.empty()) return false;
  return predict_stream_table(crop, morvent::utils::find_crop_rules(crop), boxes, candidates, word_rects, table);
}

bool StreamTableRecognizer::predict_stream_table(const cv::Mat& crop, const morvent::utils::CropRules& crop_rules,
                                                 const std::vector<Rect>& boxes,
                                                 const std::vector<StreamTableRectCandidate>& candidates,
                                                 const std::vector<Rect>& word_rects, TableObject& table) {
  if (boxes.size() < 2 || crop.empty()) return false;
  // Copied because stream_table_box takes these lists next and local_inputs then moves them, while
  // the caller's rules are const.
  Rules rules{crop_rules.horizontal, crop_rules.vertical};
  const Rect box = detail::stream_table_box(table.rect, crop.cols, crop.rows, boxes, rules.horizontal, rules.vertical);
  if (!box.valid()) return false;
  // The rect must be in place before parsing, since each trial table copies it. From here on a
  // false return leaves `table` changed.
  table.rect = box;
  const Inputs in = local_inputs(boxes, candidates, word_rects, box, std::move(rules));
  std::vector<Rect> best_list;
  if (!arbitrate(in, table, best_list)) return false;
  TableObject final_table = parsed(best_list, table, in.rules, true);
  // The final pass may refine the grid but not resize it: with other row or column counts, or no
  // cells, the contest's grid stays.
  if (final_table.rows == table.rows && final_table.cols == table.cols && !final_table.table_cells.empty()) {
    table = std::move(final_table);
  }
  split_with_visual_gap(in.candidates, table);
  // The check runs while the cells are still relative to the table box; they are moved out only
  // once it has passed.
  if (!morvent::utils::TableCellCheck::check_table_cell(table)) return false;
  move_cells(table, box.left, box.top);
  return true;
}

void StreamTableRecognizer::cleanup_cell_rects(const Rect& frame, std::vector<Rect>& rects) {
  constexpr float kMinSide = 3.0f;
  constexpr double kMaxAreaShare = 0.85;
  if (rects.size() < 2) return;
  const double frame_area = static_cast<double>(frame.width()) * static_cast<double>(frame.height());
  const auto area = [](const Rect& r) { return static_cast<double>(r.width()) * static_cast<double>(r.height()); };
  // A box 3 wide is dropped whatever its height, and so is one that covers more than 85 % of the
  // frame, which would swallow the others in the overlap step below.
  std::erase_if(rects, [&](const Rect& r) {
    return std::min(r.width(), r.height()) <= kMinSide || area(r) > kMaxAreaShare * frame_area;
  });
  std::stable_sort(rects.begin(), rects.end(), [&](const Rect& a, const Rect& b) { return area(a) > area(b); });
  for (std::size_t i = 0; i < rects.size(); ++i) {
    for (std::size_t j = i + 1; j < rects.size() && rects[i].valid(); ++j) {
      Rect& a = rects[i];
      Rect& b = rects[j];
      if (!b.valid()) continue;
      // Sorting by area puts the larger box first, so the later one is blanked. With equal areas
      // the earlier one goes instead, which ends the inner loop; of two identical boxes one
      // therefore survives.
      if (detail::overlapping_or_inside(a, b)) (area(a) > area(b) ? b : a) = Rect{};
    }
  }
  std::erase_if(rects, [](const Rect& r) { return !r.valid(); });
  if (rects.size() < 2) return;
  // Blanked boxes must be gone by now, or they would be sorted in among the real ones.
  morvent::utils::tolerant_sort(rects.begin(), rects.end(), detail::cell_reading_less);
}

}  // namespace veltable
