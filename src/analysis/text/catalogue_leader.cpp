/*
 * Compares one character with seven fixed code points; a blank fails.
 */
#include "analysis/text/catalogue_leader.h"

namespace morvent::core {

bool is_catalogue_leader_char(wchar_t c) {
  return c == L'-' || c == L'.' || c == L'_' || c == 0xB7 || c == 0x2026 || c == 0x30FB || c == 0xFF65;
}

}  // namespace morvent::core
