#include "pdf/text/mirrored_brackets.h"

#include <unicode/uchar.h>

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
  return 2 * pairs_turned == brackets.size() && closed_pairs(brackets) < pairs_turned;
}

}  // namespace morvent::base
