/*
 * Maps a table type name to an object type by comparing the whole name in lower case.
 */
#include "model/table_type_names.h"

#include <cctype>
#include <string>

#include "model/enums.h"

namespace morvent::utils {

int recognized_table_type_from_name(std::string_view name) {
  std::string lower(name);
  // std::tolower is undefined for a negative char, so each byte goes through unsigned char first.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool ruled = lower == "table_with_line" || lower == "table_std" || lower == "std";
  return static_cast<int>(ruled ? nimbel::common::ObjectType::kStandardTable
                                : nimbel::common::ObjectType::kUnstandardTable);
}

}  // namespace morvent::utils
