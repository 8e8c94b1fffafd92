#include "morvent/library_manager.h"

#include <cstring>

namespace morvent::common {
namespace {
constexpr char kVersionText[] = "1.2.0";
}

void LibraryManager::GetVersion(char* buffer) {
  if (buffer == nullptr) return;
  std::memcpy(buffer, kVersionText, sizeof(kVersionText));
}

}  // namespace morvent::common
