/*
 * Checks that the C and C++ version calls write the same text and stay within its six bytes, and
 * that the C++ call accepts null.
 */
#include "morvent/library_manager.h"
#include "morvent/morvent_c.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using morvent::common::LibraryManager;

TEST(VersionTest, BothFormsWriteExactlySixBytes) {
  for (const bool c_form : {false, true}) {
    char buffer[8];
    // The five characters and the terminator fill bytes 0 to 5, so byte 6 must still hold the x.
    std::memset(buffer, 'x', sizeof(buffer));
    if (c_form) {
      Zorv_GetVersion(buffer);
    } else {
      LibraryManager::GetVersion(buffer);
    }
    EXPECT_STREQ(buffer, "1.2.0") << (c_form ? "C" : "C++");
    EXPECT_EQ(buffer[6], 'x') << "wrote past the version text";
  }
  LibraryManager::GetVersion(nullptr);
}

}  // namespace
