#include "pdf/engine/engine_lock.h"

#include "pdf/engine/pdfium_library.h"

#include <gtest/gtest.h>

#include <future>

namespace morvent::base::engine {
namespace {

// Whether another thread can take the engine mutex now.
bool free_for_another_thread() {
  return std::async(std::launch::async, [] {
           if (!engine_mutex().try_lock()) return false;
           engine_mutex().unlock();
           return true;
         }).get();
}

TEST(EngineLock, HoldsTheEngineMutexUntilItsScopeEndsOrItIsUnlocked) {
  {
    EngineLock outer;
    {
      EngineLock nested;  // the same thread takes it again
      EXPECT_FALSE(free_for_another_thread());
    }
    EXPECT_FALSE(free_for_another_thread()) << "the nested hold let the outer one go";
  }
  EXPECT_TRUE(free_for_another_thread());

  EngineLock early;
  early.unlock();
  EXPECT_TRUE(free_for_another_thread());
  early.unlock();  // a second release, and the destructor's, do nothing
}

}  // namespace
}  // namespace morvent::base::engine
