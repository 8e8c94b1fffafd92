/*
 * Works out how a line's right-to-left brackets should read by counting how many pair up as given
 * and how many once mirrored. The bracket types and partners come from ICU's bidi data. A line
 * that fits neither special case is returned unchanged.
 */
#include "pdf/text/mirrored_brackets.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace morvent::base {
namespace {

UBidiPairedBracketType bracket_type(std::uint32_t code_point) {
  return static_cast<UBidiPairedBracketType>(
      u_getIntPropertyValue(static_cast<UChar32>(code_point), UCHAR_BIDI_PAIRED_BRACKET_TYPE));
}

}  // namespace

bool MirroredBrackets::is_bracket(std::uint32_t code_point) { return bracket_type(code_point) != U_BPT_NONE; }

std::uint32_t MirroredBrackets::mirrored(std::uint32_t code_point) {
  return static_cast<std::uint32_t>(u_getBidiPairedBracket(static_cast<UChar32>(code_point)));
}

// Open brackets wait on a stack, and a closing one counts only if it matches the top. One that
// does not match is skipped and leaves the stack alone: "(])" has one pair, "([)" none.
std::size_t MirroredBrackets::closed_pairs(const std::vector<std::uint32_t>& brackets) {
  std::vector<std::uint32_t> open;
  std::size_t closed = 0;
  for (const std::uint32_t bracket : brackets) {
    if (bracket_type(bracket) == U_BPT_OPEN) open.push_back(bracket);
    if (bracket_type(bracket) == U_BPT_CLOSE && !open.empty() && mirrored(open.back()) == bracket) {
      open.pop_back();
      ++closed;
    }
  }
  return closed;
}

bool MirroredBrackets::given_as_drawn(const std::vector<std::uint32_t>& brackets) {
  std::vector<std::uint32_t> turned;
  turned.reserve(brackets.size());
  for (const std::uint32_t bracket : brackets) turned.push_back(mirrored(bracket));
  const std::size_t pairs_turned = closed_pairs(turned);
  // Each pair uses two brackets, so all must pair once mirrored. For ")(" that is 1 pair against 0
  // as given, so it is turned; "()" stays, and an empty list fails the second test.
  return 2 * pairs_turned == brackets.size() && closed_pairs(brackets) < pairs_turned;
}

bool MirroredBrackets::given_as_one_code(const std::vector<std::uint32_t>& brackets) {
  return !brackets.empty() && brackets.size() % 2 == 0 &&
         std::all_of(brackets.begin(), brackets.end(), [&](std::uint32_t b) { return b == brackets.front(); });
}

std::vector<std::uint32_t> MirroredBrackets::as_read(const std::vector<std::uint32_t>& brackets) {
  std::vector<std::uint32_t> read = brackets;
  if (given_as_drawn(brackets)) {
    for (std::uint32_t& bracket : read) bracket = mirrored(bracket);
  } else if (given_as_one_code(brackets)) {
    const std::uint32_t opening =
        bracket_type(brackets.front()) == U_BPT_OPEN ? brackets.front() : mirrored(brackets.front());
    // Four ")" become "()()".
    for (std::size_t k = 0; k < read.size(); ++k) read[k] = k % 2 == 0 ? opening : mirrored(opening);
  }
  return read;
}

}  // namespace morvent::base
