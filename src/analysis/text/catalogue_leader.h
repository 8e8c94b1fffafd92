#pragma once

namespace morvent::core {

// A char a dot leader is made of: - . _, a middle dot (U+00B7, katakana U+30FB, halfwidth
// U+FF65) or an ellipsis (U+2026).
bool is_catalogue_leader_char(wchar_t c);

}  // namespace morvent::core
