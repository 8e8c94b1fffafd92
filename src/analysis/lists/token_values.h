#pragma once

#include <cstdint>
#include <string_view>

#include "model/enums.h"

// The number a marker token stands for in its numbering family.
namespace morvent::utils {

// 0 when the token cannot be read in that format or the format has no reader. Decimal
// readers give 0 for numbers beyond the signed 32-bit range.
std::int32_t parseTokenValue(nimbel::common::LevelNumFmt format, std::string_view token);

}  // namespace morvent::utils
