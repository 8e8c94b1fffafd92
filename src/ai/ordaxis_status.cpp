/*
 * Maps AI library statuses to result codes by searching a fixed table in order: -40 gives 86 and
 * -200 gives 94, while a status without an entry, such as -1, gives 100.
 */
#include "ai/ordaxis_status.h"

#include <array>
#include <utility>

namespace morvent::model {

int code_to_error_code(int status) {
  static constexpr std::array<std::pair<int, int>, 20> kCodes = {{
      {0, 0},     {-2, 80},   {-3, 81},   {-4, 2},    {-20, 93},  {-21, 82},  {-22, 83},
      {-23, 84},  {-24, 85},  {-40, 86},  {-41, 87},  {-42, 88},  {-43, 89},  {-60, 90},
      {-61, 26},  {-62, 91},  {-100, 20}, {-101, 21}, {-103, 92}, {-200, 94},
  }};
  constexpr int kOtherStatus = 100;
  for (const auto& [library_status, code] : kCodes) {
    if (library_status == status) return code;
  }
  return kOtherStatus;
}

}  // namespace morvent::model
