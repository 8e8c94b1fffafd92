#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "analysis/lists/match_record.h"
#include "model/text_model.h"

// Whether the numbers heading a block's lines form a list: years that hid a number, printed
// line numbers, superscript references, neighbouring numbers, marker styles and dotted numbers.
namespace morvent::core {

struct OrderedStyleSignature {
  nimbel::common::LevelNumFmt format = nimbel::common::LevelNumFmt::kNone;
  std::string pattern;
  bool valid = false;
};

// Leading ideographic spaces and control characters become ASCII spaces, byte for byte.
void SanitizeLeadingListJunkForDetect(std::string& text);
// "3. 2021 plan" between neighbours numbered 2 and 4 becomes a decimal match of 3.
void RescueAdjacentYearDecimalMatches(const std::vector<std::string>& texts,
                                      std::vector<utils::MatchResult>& matches);
// Eight or more lines numbered 1, 2, 3 ... in unbroken steps, mostly confirmed by detection.
bool IsLikelyBareDecimalLineNumberColumn(const std::vector<utils::MatchResult>& matches,
                                         const std::vector<nimbel::common::TextLine>& lines);
// A marker held whole by a superscript span.
bool HasSuperscriptReferenceNumbering(const std::vector<nimbel::common::TextLine>& lines,
                                      const std::vector<utils::MatchResult>& matches);
// The nearest earlier (else later) marker of the same style numbers one below (above) line k's.
bool HasConservativeDecimalSequenceEvidence(const std::vector<utils::MatchResult>& matches,
                                            const std::vector<std::string>& texts, std::size_t k);
OrderedStyleSignature MakeOrderedStyleSignature(const utils::MatchResult& match);
bool IsSameOrderedStyle(const OrderedStyleSignature& a, const OrderedStyleSignature& b);
// The 2 to 6 parts of a dotted number such as 2.3.1; empty for anything else.
std::vector<int> ParseDottedSegments(const std::string& token);
// Digits, then "/" or "\" (blanks between allowed).
bool BodyStartsWithDigitPath(const std::string& body);
// The first byte above 0x20; 0 when none.
char FirstNonSpaceByte(const std::string& text);
// The first non-blank character exists and is not U+0000.
bool HasVisibleText(const nimbel::common::TextLine& line);

}  // namespace morvent::core
