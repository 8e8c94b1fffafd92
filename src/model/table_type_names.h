#pragma once

#include <string_view>

namespace morvent::utils {

// The object type of a table recognised under `name` (any case): kStandardTable (2) for the
// ruled type names "table_with_line", "table_std" and "std", kUnstandardTable (3) for any other.
int recognized_table_type_from_name(std::string_view name);

}  // namespace morvent::utils
