#pragma once

// Page sides Word takes, 0.1 to 22 inches, in twips: the DOCX and RTF writers clamp their page
// sizes to them.
namespace morvent::utils {

inline constexpr int kMinWordPageSideTwips = 144;
inline constexpr int kMaxWordPageSideTwips = 31680;

}  // namespace morvent::utils
