/*
 * Assigns levels to the entries of a table of contents by their left indents and derives one DOCX
 * style for each level in use. Indents are first reduced to anchors, and an entry takes the level
 * of its nearest anchor. The runs of its first line then vote, weighted by length, and the winning
 * values are converted to the units of the style. Anchors can be computed over several catalogues
 * and passed in, so that equal indents get equal levels in all of them.
 */
#include "analysis/page_layout/docx/docx_catalogue_style_policy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

#include "model/string_utils.h"

namespace morvent::core {
namespace {

using nimbel::common::CatalogueObject;
using nimbel::common::TextLineSpacingType;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;
using Entry = CatalogueObject::CatalogueBody;
using LevelStyle = CatalogueObject::DocxLevelStyle;

constexpr int32_t kDeepestLevel = 9;
// Indents this close are one indent.
constexpr float kSameIndent = 0.5f;
// Steps between indents above this count towards the typical step.
constexpr float kSmallestStep = 1.0f;
constexpr float kMinimumAnchorDistance = 2.0f;
constexpr float kAnchorDistancePerStep = 0.35f;

constexpr std::array<std::pair<uint32_t, uint32_t>, 11> kCjkRanges{{{0x1100, 0x11FF},
                                                                    {0x2E80, 0x2FFF},
                                                                    {0x3040, 0x30FF},
                                                                    {0x31A0, 0x31BF},
                                                                    {0x3400, 0x4DBF},
                                                                    {0x4E00, 0x9FFF},
                                                                    {0xAC00, 0xD7AF},
                                                                    {0xF900, 0xFAFF},
                                                                    {0x20000, 0x2A6DF},
                                                                    {0x2A700, 0x2EBEF},
                                                                    {0x30000, 0x3134F}}};

bool is_cjk(uint32_t cp) {
  return std::any_of(kCjkRanges.begin(), kCjkRanges.end(),
                     [cp](const auto& range) { return cp >= range.first && cp <= range.second; });
}

// Half away from zero.
int64_t rounded(double value) { return static_cast<int64_t>(std::llround(value)); }

// The value with the greatest accumulated weight; the first seen wins a tie.
template <typename Value>
class WeightedMode {
 public:
  // Empty strings cast no vote, so runs without a font name cannot outweigh a named font.
  void add(const Value& value, double weight) {
    if constexpr (std::is_same_v<Value, std::string>) {
      if (value.empty()) return;
    }
    auto [position, inserted] = totals_.try_emplace(value, 0.0);
    // The map iterates by key, so first appearances are recorded separately to settle ties.
    if (inserted) order_.push_back(value);
    position->second += weight;
  }

  Value mode(const Value& fallback) const {
    if (order_.empty()) return fallback;
    Value best = order_.front();
    for (const Value& value : order_) {
      if (totals_.at(value) > totals_.at(best)) best = value;
    }
    return best;
  }

 private:
  std::map<Value, double> totals_;
  std::vector<Value> order_;
};

// The weights on the true and the false side of a flag.
struct FlagVote {
  double yes = 0.0;
  double no = 0.0;
  void add(bool flag, double weight) { (flag ? yes : no) += weight; }
  // A tie, including no votes at all, gives false.
  bool result() const { return yes > no; }
};

struct LevelStatistics {
  WeightedMode<int64_t> left_indent;  // quarter points
  WeightedMode<int64_t> space_after;  // quarter points
  WeightedMode<int64_t> line_rule;
  WeightedMode<int64_t> exact_spacing;     // quarter points
  WeightedMode<int64_t> multiple_spacing;  // percent
  WeightedMode<std::string> family;
  WeightedMode<std::string> family_without_cjk;
  WeightedMode<std::string> east_asia_family;
  WeightedMode<int64_t> half_points;
  FlagVote bold;
  FlagVote italic;
  FlagVote underline;
};

// Entries with neither a page number nor page text are left out of the anchors and the votes, and
// keep the level they had.
bool takes_part(const Entry& entry) { return entry.page_number >= 0 || !entry.page_text.empty(); }

std::vector<float> level_anchors_of_indents(std::vector<float> indents) {
  std::sort(indents.begin(), indents.end());
  std::vector<float> kept;
  for (float indent : indents) {
    // The comparison is with the last kept indent, so 0, 0.4 and 0.8 leave 0 and 0.8.
    if (kept.empty() || std::fabs(indent - kept.back()) > kSameIndent) kept.push_back(indent);
  }
  std::vector<float> steps;
  for (std::size_t i = 1; i < kept.size(); ++i) {
    if (kept[i] - kept[i - 1] > kSmallestStep) steps.push_back(kept[i] - kept[i - 1]);
  }
  std::sort(steps.begin(), steps.end());
  // This is the median step, or the upper of the two middle ones when their number is even, so one
  // unusual gap has little effect.
  const float typical_step = steps.empty() ? 0.0f : steps[steps.size() / 2];
  const float threshold = typical_step > 0.0f ? std::max(kMinimumAnchorDistance, typical_step * kAnchorDistancePerStep)
                                              : kMinimumAnchorDistance;
  std::vector<float> anchors;
  for (float indent : kept) {
    // Indents 0, 3, 12 and 24 have steps 3, 9 and 12. The median 9 gives a threshold of 3.15, so 3
    // falls to the anchor at 0 and the anchors are 0, 12 and 24.
    if (anchors.empty() || std::fabs(indent - anchors.back()) > threshold) anchors.push_back(indent);
  }
  return anchors;
}

int32_t nearest_anchor_level(const std::vector<float>& anchors, float indent) {
  std::size_t nearest = 0;
  for (std::size_t i = 1; i < anchors.size(); ++i) {
    // On a tie the shallower level wins: with anchors 0, 12 and 24, an indent of 18 gets level 2.
    if (std::fabs(indent - anchors[i]) < std::fabs(indent - anchors[nearest])) nearest = i;
  }
  return std::min(static_cast<int32_t>(nearest) + 1, kDeepestLevel);
}

std::vector<uint32_t> code_points_of(const TextSpan& run) {
  std::vector<uint32_t> result;
  if (run.chars.empty()) {
    for (wchar_t c : utils::StringUtils::utf8_to_wide(run.text)) result.push_back(static_cast<uint32_t>(c));
    return result;
  }
  // The alternative code stands in where a character has no code point.
  for (const nimbel::common::Char& c : run.chars) result.push_back(c.code_point != 0 ? c.code_point : c.alt_code);
  return result;
}

double run_weight(const TextSpan& run) {
  if (!run.chars.empty()) return static_cast<double>(run.chars.size());
  // An empty run still weighs 1, so its style can count when nothing else votes.
  return run.text.empty() ? 1.0 : static_cast<double>(run.text.size());
}

void add_paragraph(LevelStatistics& statistics, const TextObject& text, double weight) {
  statistics.left_indent.add(rounded(text.left_indent * 4.0), weight);
  statistics.space_after.add(rounded(text.space_after * 4.0), weight);
  // Single spacing is treated as a multiple, and a value that is not finite and positive counts as
  // 100 percent.
  if (text.line_spacing_type == TextLineSpacingType::kMultiple || text.line_spacing_type == TextLineSpacingType::kSingle) {
    const bool usable = std::isfinite(text.line_spacing) && text.line_spacing > 0.0f;
    statistics.line_rule.add(2, weight);
    statistics.multiple_spacing.add(usable ? rounded(text.line_spacing * 100.0) : 100, weight);
  } else {
    statistics.line_rule.add(0, weight);
    // Exact spacing is rounded to whole points before scaling, unlike the indents: 13.6 pt becomes
    // 14 and is stored as 56.
    statistics.exact_spacing.add(rounded(text.line_spacing) * 4, weight);
  }
}

void add_run(LevelStatistics& statistics, const TextSpan& run) {
  const double weight = run_weight(run);
  const nimbel::common::Style& style = run.style;
  statistics.family.add(style.font_family, weight);
  const std::vector<uint32_t> code_points = code_points_of(run);
  const auto cjk = std::count_if(code_points.begin(), code_points.end(), is_cjk);
  if (cjk > 0) {
    const std::string& east_asia = style.further_font_names[1];
    // A run with CJK text votes here by its number of CJK characters, not its full length, and
    // casts no vote for the family without CJK, even when its text is mixed.
    statistics.east_asia_family.add(east_asia.empty() ? style.font_family : east_asia, static_cast<double>(cjk));
  } else {
    statistics.family_without_cjk.add(style.font_family, weight);
  }
  statistics.half_points.add(std::max<int64_t>(1, rounded(style.font_size * 2.0)), weight);
  statistics.bold.add(style.bold, weight);
  statistics.italic.add(style.italic, weight);
  statistics.underline.add(style.underline, weight);
}

// The entry must have at least one line, which the caller checks. Only the first line is read, and
// the paragraph's vote weighs as much as its runs together, so longer entries count for more.
void add_entry(LevelStatistics& statistics, const Entry& entry) {
  const std::vector<TextSpan>& runs = entry.text.lines.front().spans;
  double weight = 0.0;
  for (const TextSpan& run : runs) weight += run_weight(run);
  add_paragraph(statistics, entry.text, weight > 0.0 ? weight : 1.0);
  for (const TextSpan& run : runs) add_run(statistics, run);
}

// Negative measurements, such as an indent left of the margin, become 0.
int32_t positive_or_zero(int64_t value) { return value > 0 ? static_cast<int32_t>(value) : 0; }

std::string first_non_empty(const std::string& a, const std::string& b, const std::string& c) {
  if (!a.empty()) return a;
  return b.empty() ? c : b;
}

LevelStyle make_level_style(int32_t level, const LevelStatistics& statistics) {
  LevelStyle style;
  style.level = std::clamp(level, 1, kDeepestLevel);
  style.space_after_twips = positive_or_zero(rounded(statistics.space_after.mode(0) * 5.0));
  // A quarter point is 5 twips, so 72 quarter points give 360 twips, or 18 pt.
  style.indent_left_twips = positive_or_zero(rounded(statistics.left_indent.mode(0) * 5.0));
  if (statistics.line_rule.mode(2) != 0) {
    style.line_rule = 2;
    // Multiple spacing is stored in 240ths of a line, so 115 percent becomes 276.
    style.line_spacing = positive_or_zero(rounded(statistics.multiple_spacing.mode(100) * 2.4));
  } else {
    style.line_rule = 0;
    style.line_spacing = positive_or_zero(rounded(statistics.exact_spacing.mode(48) * 5.0));
  }
  const std::string family = statistics.family.mode("");
  const std::string east_asia = statistics.east_asia_family.mode("");
  // Fonts seen in runs without CJK come first, so a family used for CJK text does not become the
  // Latin font unless no other run names one.
  style.font = first_non_empty(statistics.family_without_cjk.mode(""), family, east_asia);
  style.east_asia_font = first_non_empty(east_asia, family, style.font);
  // The size goes back from half points to points, with 11 pt as the default when no run has
  // voted.
  style.font_size = static_cast<float>(std::max<int64_t>(1, statistics.half_points.mode(22))) / 2.0f;
  style.bold = statistics.bold.result();
  style.italic = statistics.italic.result();
  style.underline = statistics.underline.result();
  style.valid = true;
  return style;
}

}  // namespace

std::vector<float> docx_catalogue_level_anchors(const std::vector<const CatalogueObject*>& catalogues) {
  std::vector<float> indents;
  for (const CatalogueObject* catalogue : catalogues) {
    for (const Entry& entry : catalogue->entries) {
      if (takes_part(entry)) indents.push_back(entry.text.left_indent);
    }
  }
  // Pointers in the input must not be null, and an empty result is possible when no entry takes
  // part.
  return level_anchors_of_indents(std::move(indents));
}

void finalize_docx_catalogue_style_contract(CatalogueObject& catalogue) {
  finalize_docx_catalogue_style_contract(catalogue, docx_catalogue_level_anchors({&catalogue}));
}

void finalize_docx_catalogue_style_contract(CatalogueObject& catalogue, const std::vector<float>& anchors) {
  std::map<int32_t, LevelStatistics> levels;
  for (Entry& entry : catalogue.entries) {
    if (!takes_part(entry)) continue;
    // With fewer than two anchors there is no indentation to tell levels apart, so participating
    // entries go to level 1.
    entry.level = anchors.size() < 2 ? 1 : nearest_anchor_level(anchors, entry.text.left_indent);
    // An entry without lines still gets its level but adds no votes, so a level made up of such
    // entries has no style.
    if (!entry.text.lines.empty()) add_entry(levels[entry.level], entry);
  }
  // Clearing first lets a repeated call replace the styles. The map hands out the levels in
  // ascending order.
  catalogue.level_styles_docx.clear();
  for (const auto& [level, statistics] : levels) catalogue.level_styles_docx.push_back(make_level_style(level, statistics));
}

}  // namespace morvent::core
