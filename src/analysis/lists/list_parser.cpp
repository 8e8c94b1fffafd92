/*
 * Turns a block of lines into a list object or plain text objects, or returns false to leave the
 * remaining lines to the caller. A run object made for one parse holds the detection result, a
 * text form of the block and the list being built, while the lines and the output vector belong to
 * the caller. Control passes a fixed series of exits: number columns, superscript references,
 * leading text, bullet lists, vetoes, and at last a numbered sequence or symbol bullets. Matches
 * are looked up by line index, so detection must run again once lines are dropped.
 */
#include "analysis/lists/list_parser.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "analysis/lists/batch_two_pass.h"
#include "analysis/lists/bullet_geometry.h"
#include "analysis/lists/bullet_list_builders.h"
#include "analysis/lists/dotted_checks.h"
#include "analysis/lists/list_emitters.h"
#include "analysis/lists/list_feature_strings.h"
#include "analysis/lists/list_marker_basics.h"
#include "analysis/lists/nested_bullet_promotion.h"
#include "analysis/lists/numbered_list_builder.h"
#include "analysis/lists/numbering_options.h"
#include "analysis/lists/sequence_evidence.h"
#include "analysis/lists/single_line_bullet.h"
#include "analysis/lists/spaced_roman_heading.h"

namespace morvent::core {
namespace {

using nimbel::common::LevelNumFmt;
using nimbel::common::ListObject;
using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using utils::MatchResult;

// The flag is tested first because a demoted match keeps its old format.
bool is_ordered(const MatchResult& m) { return m.matched && m.format != LevelNumFmt::kBullet; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The detection state of the block: texts, detection texts and one match per line.
struct Detection {
  std::vector<std::string> texts;
  std::vector<MatchResult> matches;

  void run(const std::vector<TextLine>& lines, utils::NumberingOptions& options) {
    texts.clear();
    for (const TextLine& line : lines) {
      texts.push_back(line.get_text());
      // Only the detection copy is cleaned; the line itself keeps its characters.
      SanitizeLeadingListJunkForDetect(texts.back());
    }
    options.singleLineContentFilter = lines.size() == 1;
    matches = utils::detectBatchTwoPass(texts, &options);
    RescueAdjacentYearDecimalMatches(texts, matches);
  }
};

TextObject block_text(const Object& object, const std::vector<TextLine>& lines) {
  TextObject block;
  block.num = object.num;
  block.confidence = object.confidence;
  block.type = object.type;
  // The page overload of parse turns headers and footers away, so these types arrive here only
  // through the other overload.
  if ((block.type == ObjectType::kHeader || block.type == ObjectType::kFooter) && lines.size() >= 2) {
    block.type = ObjectType::kParagraph;
  }
  const bool own_rect = block.type == ObjectType::kUnorderedList || block.type == ObjectType::kFormula;
  block.rect = own_rect ? object.rect : union_of_line_boxes(lines);
  block.lines = lines;
  return block;
}

// Exactly one ordered match in the block, or null.
const MatchResult* single_ordered(const std::vector<MatchResult>& matches) {
  const MatchResult* found = nullptr;
  for (const MatchResult& m : matches) {
    if (!is_ordered(m)) continue;
    if (found != nullptr) return nullptr;
    found = &m;
  }
  return found;
}

bool is_full_width_digit_at(const std::string& t, std::size_t p) {
  // The UTF-8 forms of U+FF10 to U+FF19 are EF BC 90 to EF BC 99; the length test keeps all three
  // reads inside the string.
  return p + 2 < t.size() && static_cast<unsigned char>(t[p]) == 0xEF && static_cast<unsigned char>(t[p + 1]) == 0xBC &&
         static_cast<unsigned char>(t[p + 2]) >= 0x90 && static_cast<unsigned char>(t[p + 2]) <= 0x99;
}

// A lone time ("10:30 Meeting"), zero-padded code ("007 Agent") or path ("1./usr/local").
bool single_marker_vetoed(const std::vector<MatchResult>& matches) {
  const MatchResult* m = single_ordered(matches);
  // The vetoes concern a lone ordered marker; with two or more the pointer is null and the block
  // passes.
  if (m == nullptr) return false;
  // With level text "%1:", "10:30 Meeting" leaves a body starting with "3" and is refused, while
  // "10: Meeting" is kept. The second form is the full-width colon.
  if (m->format == LevelNumFmt::kDecimal && (m->levelText.find("%1:") != std::string::npos ||
                                             m->levelText.find("%1\xEF\xBC\x9A") != std::string::npos)) {
    std::size_t p = 0;
    const std::string& body = m->bodyText;
    while (p < body.size()) {
      if (body[p] == ' ' || (body[p] >= 9 && body[p] <= 13)) {
        ++p;
      } else if (body.compare(p, 3, "\xE3\x80\x80") == 0) {
        p += 3;
      } else {
        break;
      }
    }
    if (p < body.size() && (is_digit(body[p]) || is_full_width_digit_at(body, p))) return true;
  }
  // A two-byte token such as "01" passes; "007" has three bytes and is refused.
  if (m->format == LevelNumFmt::kDecimalZero && m->token.size() > 2) return true;
  if (m->format == LevelNumFmt::kDecimal || m->format == LevelNumFmt::kDecimalEnclosedFullstop) {
    const char lead = FirstNonSpaceByte(m->bodyText);
    if (!m->bodyText.empty() && (lead == '/' || lead == '\\')) return true;
  }
  return false;
}

// Decimal fractions among the markers ("0.15 (14)", "1.05 (21)") make the block a column of
// values, which no numbering reproduces.
bool has_decimal_fraction_marker(const std::vector<MatchResult>& matches) {
  // One fraction is enough to refuse the block, whatever the other markers are.
  return std::any_of(matches.begin(), matches.end(), [](const MatchResult& m) {
    return m.matched && m.format == LevelNumFmt::kDecimal && utils::isDecimalFractionToken(m.token);
  });
}

// Markers that repeat one token, or too few of one format, are no numbered sequence.
bool not_a_sequence(const std::vector<MatchResult>& matches, std::size_t lines) {
  const MatchResult* first_ordered = nullptr;
  for (const MatchResult& m : matches) {
    if (is_ordered(m)) {
      first_ordered = &m;
      break;
    }
  }
  const OrderedStyleSignature first = first_ordered ? MakeOrderedStyleSignature(*first_ordered) : OrderedStyleSignature{};
  const bool first_dotted = first_ordered != nullptr && !ParseDottedSegments(first_ordered->token).empty();
  std::map<LevelNumFmt, int> counts;
  int dotted = 0;
  for (const MatchResult& m : matches) {
    if (!is_ordered(m)) continue;
    ++counts[m.format];
    if (first.valid && first_dotted && IsSameOrderedStyle(MakeOrderedStyleSignature(m), first) &&
        !ParseDottedSegments(m.token).empty()) {
      ++dotted;
    }
  }
  // Also true when there is no ordered match at all, since the map is then empty. One decimal and
  // one letter marker count 1 each and are sparse too.
  bool sparse = std::none_of(counts.begin(), counts.end(), [](const auto& c) { return c.second >= 2; });
  // Requires at least one match.
  const MatchResult& head = matches.front();
  // A single dotted marker among several lines counts as sparse, unless it is a heading on the
  // first line, with body text and no match after it.
  if (lines >= 2 && dotted == 1 && first_dotted) {
    const bool later = std::any_of(matches.begin() + 1, matches.end(), [](const MatchResult& m) { return m.matched; });
    const bool lone_heading = head.matched && !ParseDottedSegments(head.token).empty() && !head.bodyText.empty() && !later;
    if (!lone_heading) sparse = true;
  }
  std::vector<const MatchResult*> matched;
  for (const MatchResult& m : matches) {
    if (m.matched) matched.push_back(&m);
  }
  bool repeated = matched.size() >= 2 && matched.front()->format != LevelNumFmt::kBullet &&
                  std::all_of(matched.begin(), matched.end(), [&](const MatchResult* m) {
                    return m->format == matched.front()->format && m->token == matched.front()->token;
                  });
  // Second try with the head's format alone, so that nested markers don't hide a repeat: "1.",
  // "a)", "1." fails the test above but gives same = 2 with equal tokens here.
  if (!repeated && is_ordered(head)) {
    int same = 0;
    bool all = true;
    for (const MatchResult* m : matched) {
      if (m->format != head.format) continue;
      ++same;
      all = all && m->token == head.token;
    }
    repeated = all && same >= 2;
  }
  bool result = sparse || repeated;
  // With one ordered format and an ordered first line, the count overrules the sparse result: two
  // markers make a sequence, and so does a lone one unless its format is one of the three below.
  // "1. Intro" above a plain line is sparse at first, yet ends as a sequence.
  if (!repeated && counts.size() == 1 && is_ordered(head)) {
    const auto [format, count] = *counts.begin();
    if (count > 1) {
      result = false;
    } else {
      result = format == LevelNumFmt::kCardinalText || format == LevelNumFmt::kOrdinalText ||
               format == LevelNumFmt::kChicago;
    }
  }
  return result;
}

// Marker digits followed by a digit need a neighbouring number to stay markers.
void demote_unbacked_digit_bodies(std::vector<MatchResult>& matches, const std::vector<std::string>& texts) {
  // Evidence is read from this copy, so demoting one line cannot take away the support of the
  // next.
  const std::vector<MatchResult> copy = matches;
  // The first line is left out and keeps its match even when its body starts with a digit.
  for (std::size_t k = 1; k < matches.size(); ++k) {
    MatchResult& m = matches[k];
    if (!is_ordered(m) || !is_digit(FirstNonSpaceByte(m.bodyText))) continue;
    if (HasConservativeDecimalSequenceEvidence(copy, texts, k)) continue;
    m.matched = false;
    m.token.clear();
    m.bodyText.clear();
    m.value = 0;
  }
}

class ParseRun {
 public:
  ParseRun(const Object& object, std::vector<PageObject>& objects, const Rect& container,
           std::vector<TextLine>& lines, bool keep_dotted_quantity)
      : object_(object), objects_(objects), container_(container), lines_(lines) {
    options_ = utils::MakeListNumberingOptions();
    options_.useSeparators = true;
    options_.batchMode = true;
    options_.requireBody = true;
    options_.keepDottedBeforePluralNouns = keep_dotted_quantity;
  }

  bool run() {
    // The steps below read the first line and the first match, so an empty block must leave here.
    if (lines_.empty()) return false;
    // Has to come before the block copies the lines and detection reads them, or both would hold
    // the spaced form.
    if (lines_.size() == 1) utils::normalize_spaced_ocr_roman_heading(lines_.front());
    block_ = block_text(object_, lines_);
    list_.rect = union_of_line_boxes(lines_);
    detection_.run(lines_, options_);
    if (IsLikelyBareDecimalLineNumberColumn(detection_.matches, lines_)) return emit_all_as_text();
    if (HasSuperscriptReferenceNumbering(lines_, detection_.matches)) return false;
    // This tests whether an answer is present, not whether it is true; without one the parse goes
    // on, possibly with fewer lines.
    if (const std::optional<bool> answer = split_leading_lines()) return *answer;
    if (build_single_line_bullet(list_, lines_, options_)) {
      EmitListObject(objects_, std::move(list_), &block_);
      return true;
    }
    BulletOverflow trailing;
    if (BuildMatchedBulletList(list_, detection_.matches, lines_, &trailing)) {
      EmitBulletListWithTrailingBlocks(objects_, std::move(list_), object_.num, object_.confidence, trailing, &block_);
      return true;
    }
    // Reached only when both bullet builders have declined, so the vetoes cannot stop a list that
    // either of them accepts.
    if (single_marker_vetoed(detection_.matches) || has_decimal_fraction_marker(detection_.matches)) return false;
    return sequence_or_bullets();
  }

 private:
  bool emit_all_as_text() {
    // The caller's lines are handed over here, so nothing may read them afterwards; the users of
    // this method return at once.
    EmitTextObject(objects_, object_.num, object_.confidence, std::move(lines_));
    return true;
  }

  // Lines before the first numbered line whose successor is numbered one above are no list.
  // Nothing when the block has no such pair; true or false when it ends the parse.
  std::optional<bool> split_leading_lines() {
    const std::vector<MatchResult>& matches = detection_.matches;
    if (matches.empty() || matches.front().matched) return std::nullopt;
    std::size_t k = 0;
    while (k < matches.size() &&
           !(matches[k].matched && matches[k].format != LevelNumFmt::kBullet && matches[k].value > 0)) {
      ++k;
    }
    bool paired = false;
    // The partner may stand further down: for "Intro", "1. A", "text", "2. B", k is 1 and j = 3
    // pairs with it, so "Intro" goes out as text and three lines remain. The bound on k covers a
    // block without any numbered line.
    for (std::size_t j = k + 1; k < matches.size() && j < matches.size() && !paired; ++j) {
      paired = matches[j].matched && matches[j].format == matches[k].format && matches[j].value == matches[k].value + 1;
    }
    if (!paired) {
      // Without a pair the numbered path is closed, but the block may still become a symbol bullet
      // list.
      continue_ = false;
      return std::nullopt;
    }
    for (std::size_t i = 0; i < k; ++i) {
      std::vector<TextLine> one;
      one.push_back(std::move(lines_[i]));
      EmitTextObject(objects_, object_.num, object_.confidence, std::move(one));
    }
    // Drops the entries moved from above before the rectangles, the block copy and detection read
    // the lines again.
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(k));
    if (lines_.empty()) return true;
    list_.rect = block_.rect = union_of_line_boxes(lines_);
    block_.lines = lines_;
    detection_.run(lines_, options_);
    // Without its leading lines the block is judged anew. The dropped lines are already in the
    // output, so a failure here sends the rest after them as text and ends the parse.
    if (IsLikelyBareDecimalLineNumberColumn(detection_.matches, lines_) ||
        HasSuperscriptReferenceNumbering(lines_, detection_.matches) || !detection_.matches.front().matched) {
      return emit_all_as_text();
    }
    split_ = true;
    return std::nullopt;
  }

  bool sequence_or_bullets() {
    std::vector<MatchResult>& matches = detection_.matches;
    // Must precede the sequence test, which counts matched markers and would otherwise include the
    // unbacked ones.
    demote_unbacked_digit_bodies(matches, detection_.texts);
    const bool loose = not_a_sequence(matches, lines_.size());
    if (!continue_ && !loose) return false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      const MatchResult* m = i < matches.size() ? &matches[i] : nullptr;
      // One such gap in any line sends the whole block out as text, one object per line, before
      // either list builder runs.
      if (utils::lineHasTabPositionedGap(lines_[i], m)) {
        EmitTextObjectsPerLine(objects_, object_.num, object_.confidence, std::move(lines_));
        return true;
      }
    }
    if (loose) return symbol_bullets();
    return numbered();
  }

  bool symbol_bullets() {
    const nimbel::common::Char bullet = GetUnorderListFeatureStrImpl(lines_, &options_);
    BulletOverflow trailing;
    if (!BuildSymbolBulletList(list_, bullet, lines_, &trailing)) return false;
    EmitBulletListWithTrailingBlocks(objects_, std::move(list_), object_.num, object_.confidence, trailing, nullptr);
    return true;
  }

  bool numbered() {
    build_numbered_list(list_, lines_, detection_.matches, detection_.texts);
    // The built list is kept only if this check against the container passes; otherwise the
    // outcome depends on whether leading lines were split off.
    if (HasListMarkerBeforeBodyColumn(list_, container_)) {
      // The call does the work itself and is repeated until it reports no further promotion.
      while (PromoteEmbeddedNestedBulletItems(list_)) {
      }
      // The rectangle needs the lines, so it is taken before they are cleared; clearing leaves the
      // caller no lines that are already in the list.
      list_.rect = union_of_line_boxes(lines_);
      lines_.clear();
      EmitListObject(objects_, std::move(list_), nullptr);
      return true;
    }
    // Without a split the block goes back to the caller; after one, the rest follows the leading
    // lines as text.
    if (!split_) return false;
    return emit_all_as_text();
  }

  // These four refer to the caller's data, which must outlive the run; parse creates and runs it
  // in a single expression.
  const Object& object_;
  std::vector<PageObject>& objects_;
  const Rect& container_;
  std::vector<TextLine>& lines_;
  utils::NumberingOptions options_;
  Detection detection_;
  TextObject block_;
  ListObject list_;
  bool continue_ = true;
  bool split_ = false;
};

}  // namespace

bool ListParser::parse(const Object& object, nimbel::common::Page& page, std::vector<TextLine>& lines) {
  if (object.type == ObjectType::kHeader || object.type == ObjectType::kFooter ||
      object.type == ObjectType::kPageNumber) {
    return false;
  }
  return parse(object, page.objects, page.content_rect, lines, false);
}

bool ListParser::parse(const Object& object, std::vector<PageObject>& objects, const Rect& container,
                       std::vector<TextLine>& lines, bool keep_dotted_quantity) {
  // A fresh run for each call, so options and detection results don't carry over between blocks.
  return ParseRun(object, objects, container, lines, keep_dotted_quantity).run();
}

}  // namespace morvent::core
