/*
 * Rewrites whether a line's lead marker made of one letter, such as "c." or "v.", reads as a
 * letter or as a Roman numeral. Multi-letter Romans are the fixed points: they are never changed,
 * and their values judge the single letters around them. Up to three passes edit the same
 * candidates in place, so their order matters. The first only turns Roman readings into letters,
 * and the two after it can turn letters back into Romans. Searches for neighbours are bounded by a
 * window of lines and by limits on how many leads they look at.
 */
#include "analysis/lists/roman_letter_review.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "analysis/lists/token_values.h"

namespace morvent::utils {
namespace {

// Distance used when no neighbour was found. It has to stay above romanDistance, or a marker
// without Roman neighbours would count as near.
constexpr std::int32_t kNoNeighbour = 9999;
constexpr int kMaxPassedBeforeRoman = 7;

bool isLowerByte(char c) { return c >= 'a' && c <= 'z'; }
bool isUpperByte(char c) { return c >= 'A' && c <= 'Z'; }

// One ambiguous single-letter marker.
struct AmbigRef {
  std::size_t line = 0;
  bool lower = false;
};

class RomanLetterReview {
 public:
  RomanLetterReview(std::vector<LineCands>& lines, const BatchSettings& settings)
      : lines_(lines), settings_(settings) {}

  void resolveAmbiguousLetters() {
    for (const AmbigRef& ref : ambiguousLetters()) resolve(ref);
  }

  // A single letter shortly before a multi-letter Roman of the same case and close value.
  void promoteLettersBeforeRomans() {
    for (std::size_t i = 1; i < lines_.size(); ++i) {
      Candidate* roman = leadCandidate(lines_[i]);
      if (roman == nullptr || !isMultiLetterRoman(*roman)) continue;
      Candidate* letter = previousRomanLike(i);
      // Skipping when the nearest Roman-like lead is itself multi-letter means the search does not
      // go on to a letter standing before it.
      if (letter == nullptr || isLowerByte(letter->text[0]) != isLowerByte(roman->text[0]) ||
          isMultiLetterRoman(*letter)) {
        continue;
      }
      const std::int32_t letter_value = romanValueOf(letter->text);
      if (capped(letter_value)) continue;
      const std::int32_t roman_value = cachedValue(*roman);
      // With romanDistance 3, "I" (1) before "II" (2) is 1 apart and becomes Roman, while "C"
      // (100) before "II" is 98 apart and stays as it is.
      if (roman_value <= 0 || std::abs(letter_value - roman_value) > settings_.romanDistance) continue;
      if (letter->format == LevelNumFmt::kUpperLetter) setRoman(*letter, LevelNumFmt::kUpperRoman, letter_value);
      if (letter->format == LevelNumFmt::kLowerLetter) setRoman(*letter, LevelNumFmt::kLowerRoman, letter_value);
    }
  }

  // Letters continuing the running upper or lower Roman sequence, or opening one whose next
  // multi-letter member is "ii"/"II".
  void followRunningRomanSequence() {
    // The last value of each case's running sequence, 0 until one has begun. Markers that fit
    // neither sequence leave both values alone, so a sequence can continue past them.
    std::int32_t last_upper = 0;
    std::int32_t last_lower = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      Candidate* c = leadCandidate(lines_[i]);
      if (c == nullptr) continue;
      if (isMultiLetterRoman(*c)) {
        (c->format == LevelNumFmt::kUpperRoman ? last_upper : last_lower) = cachedValue(*c);
        continue;
      }
      if (!isSingleRomanLetter(c->text)) continue;
      const bool upper = isUpperByte(c->text[0]);
      const std::int32_t value = romanValueOf(c->text);
      // After "iv" has set last_lower to 4, a "v" worth 5 continues it. This restores a closing
      // "v" that the first pass made a letter because no Roman evidence followed it.
      if (last_upper > 0 && upper && value == last_upper + 1) {
        setRoman(*c, LevelNumFmt::kUpperRoman, value);
        last_upper = value;
      } else if (last_lower > 0 && !upper && value == last_lower + 1) {
        setRoman(*c, LevelNumFmt::kLowerRoman, value);
        last_lower = value;
      } else if (nextRomanIsTwo(i)) {
        if (c->format == LevelNumFmt::kUpperLetter) {
          setRoman(*c, LevelNumFmt::kUpperRoman, value);
          last_upper = 1;
        } else if (c->format == LevelNumFmt::kLowerLetter) {
          setRoman(*c, LevelNumFmt::kLowerRoman, value);
          last_lower = 1;
        }
      }
    }
  }

 private:
  // Keeps line indexes of single Roman letters whose format agrees with their case. Those already
  // read as letters are listed too, and resolve leaves them alone.
  std::vector<AmbigRef> ambiguousLetters() {
    std::vector<AmbigRef> refs;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      const Candidate* c = leadCandidate(lines_[i]);
      if (c == nullptr || !isSingleRomanLetter(c->text)) continue;
      const bool lower = isLowerByte(c->text[0]);
      const bool letter_or_roman = lower ? c->format == LevelNumFmt::kLowerLetter || c->format == LevelNumFmt::kLowerRoman
                                         : c->format == LevelNumFmt::kUpperLetter || c->format == LevelNumFmt::kUpperRoman;
      if (letter_or_roman) refs.push_back({i, lower});
    }
    return refs;
  }

  // A Roman reading with no Roman evidence after it, beyond the cap, or far from any Roman
  // neighbour becomes the letter reading.
  void resolve(const AmbigRef& ref) {
    // Dereferenced without a check because ambiguousLetters lists only lines that have a lead
    // candidate.
    Candidate& c = *leadCandidate(lines_[ref.line]);
    const LevelNumFmt roman = ref.lower ? LevelNumFmt::kLowerRoman : LevelNumFmt::kUpperRoman;
    if (c.format != roman) return;
    const std::int32_t evidence = forwardEvidence(ref.line);
    const std::int32_t value = cachedValue(c);
    const std::int32_t previous = nearestRomanNeighbourValue(ref.line, false);
    const std::int32_t next = nearestRomanNeighbourValue(ref.line, true);
    const std::int32_t to_previous = previous > 0 ? std::abs(value - previous) : kNoNeighbour;
    const std::int32_t to_next = next > 0 ? std::abs(value - next) : kNoNeighbour;
    // One close side is enough. With romanDistance 3, a "v" (5) between "iv" (4) and "xx" (20) has
    // distances 1 and 15, so it is near.
    const bool near = value > 0 && std::min(to_previous, to_next) <= settings_.romanDistance;
    // The distance test applies only to a positive value; without one, just the missing evidence
    // or the cap can decide.
    if (evidence == 0 || capped(value) || (value > 0 && !near)) {
      c.format = ref.lower ? LevelNumFmt::kLowerLetter : LevelNumFmt::kUpperLetter;
      c.value = -1;
    }
  }

  // Counts 1 for each later single Roman letter, whatever its current format, and 2 for the first
  // multi-letter Roman, which ends the search. The caller only asks whether the result is 0.
  std::int32_t forwardEvidence(std::size_t line) {
    std::int32_t evidence = 0;
    std::int32_t letters = 0;
    std::int32_t examined = 0;
    for (std::size_t j = line + 1; j < lines_.size() && j <= line + window(); ++j) {
      const Candidate* c = leadCandidate(lines_[j]);
      if (c == nullptr) continue;
      if (isMultiLetterRoman(*c)) return evidence + 2;
      ++examined;
      if (isSingleRomanLetter(c->text)) {
        ++evidence;
        if (++letters >= settings_.ambiguityLimit) break;
      }
      // Bounds the walk when the leads are mostly unrelated markers: a limit of 3 stops it after
      // 24 leads. Lines without a lead use up the window but not this count.
      if (examined >= 8 * settings_.ambiguityLimit) break;
    }
    return evidence;
  }

  // Value of the nearest multi-letter Roman on one side, or 0 when the window or a limit ends the
  // search first. Single letters are passed over because their own reading is in doubt, and with a
  // limit of 3 the third one gives up.
  std::int32_t nearestRomanNeighbourValue(std::size_t line, bool forward) {
    std::int32_t ambiguous = 0;
    std::int32_t examined = 0;
    const std::size_t reach = window();
    const std::size_t count = forward ? std::min(reach, lines_.size() - 1 - line) : std::min(reach, line);
    for (std::size_t step = 1; step <= count; ++step) {
      Candidate* c = leadCandidate(lines_[forward ? line + step : line - step]);
      if (c == nullptr) continue;
      if (isMultiLetterRoman(*c)) return cachedValue(*c);
      ++examined;
      if (isSingleRomanLetter(c->text) && ++ambiguous >= settings_.ambiguityLimit) return 0;
      if (examined >= 8 * settings_.ambiguityLimit) return 0;
    }
    return 0;
  }

  // The nearest earlier lead that is a Roman or a single Roman letter, past at most seven others.
  Candidate* previousRomanLike(std::size_t line) {
    int passed = 0;
    const std::size_t count = std::min(window(), line);
    for (std::size_t step = 1; step <= count; ++step) {
      Candidate* c = leadCandidate(lines_[line - step]);
      if (c == nullptr) continue;
      if (isMultiLetterRoman(*c) || isSingleRomanLetter(c->text)) return c;
      if (++passed > kMaxPassedBeforeRoman) return nullptr;
    }
    return nullptr;
  }

  // Only the first multi-letter Roman after the line decides, so a "iii" met before a "ii" gives
  // false. The search also gives up at the promotionLimit-th single letter or at eight times that
  // many leads.
  bool nextRomanIsTwo(std::size_t line) {
    std::int32_t letters = 0;
    std::int32_t examined = 0;
    for (std::size_t j = line + 1; j < lines_.size() && j <= line + window(); ++j) {
      Candidate* c = leadCandidate(lines_[j]);
      if (c == nullptr) continue;
      if (isMultiLetterRoman(*c)) return cachedValue(*c) == 2;
      if (isSingleRomanLetter(c->text) && ++letters >= settings_.promotionLimit) return false;
      if (++examined >= 8 * settings_.promotionLimit) return false;
    }
    return false;
  }

  // A cap of 0 or less switches the check off. With a cap of 50, "c" (100) is capped and "l" (50)
  // is not.
  bool capped(std::int32_t value) const { return settings_.romanCap > 0 && value > settings_.romanCap; }
  std::size_t window() const { return static_cast<std::size_t>(settings_.window); }

  static void setRoman(Candidate& c, LevelNumFmt format, std::int32_t value) {
    c.format = format;
    c.value = value;
  }

  // Held by reference, so edits land in the caller's lines, and both objects must outlive the
  // review.
  std::vector<LineCands>& lines_;
  const BatchSettings& settings_;
};

}  // namespace

// The first pass is optional. It must run before the others, since it would otherwise undo letters
// they had just made Roman.
void reviewRomanLetterReadings(std::vector<LineCands>& lines, const BatchSettings& settings,
                               bool resolveAmbiguousLetters) {
  RomanLetterReview review(lines, settings);
  if (resolveAmbiguousLetters) review.resolveAmbiguousLetters();
  review.promoteLettersBeforeRomans();
  review.followRunningRomanSequence();
}

}  // namespace morvent::utils
