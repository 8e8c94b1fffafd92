/*
 * Translates AI library statuses into result codes by searching a small constant table.
 */
#include "api/ai_status.h"

#include <array>
#include <utility>

#include "morvent/error_code.h"

namespace morvent::base {
namespace {

// AI library status -> result code.
constexpr std::array<std::pair<int, int>, 20> kAIStatusCodes{{
    {0, 0},     {-2, 80},   {-3, 81},   {-4, 2},     {-20, 93},   {-21, 82},  {-22, 83},
    {-23, 84},  {-24, 85},  {-40, 86},  {-41, 87},   {-42, 88},   {-43, 89},  {-60, 90},
    {-61, 26},  {-62, 91},  {-100, 20}, {-101, 21},  {-103, 92},  {-200, 94},
}};

}  // namespace

int ai_status_to_error_code(int status) {
  for (const auto& [ai_status, code] : kAIStatusCodes) {
    // Each status occurs once in the table, so entry order does not affect the result: -61 gives
    // 26, while -5 matches nothing.
    if (ai_status == status) return code;
  }
  return kUnknownFailure;
}

}  // namespace morvent::base
