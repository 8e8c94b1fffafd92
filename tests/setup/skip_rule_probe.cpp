// The tests check_skip_rule.py runs through ctest under the skip rule of the suite; they are no
// part of the suite itself. Run without the package validator, the first leaves its check out
// (printing the unchecked line) and then fails; the second skips.
#include <gtest/gtest.h>

#include "fixtures/ooxml_validate.h"

TEST(SkipRuleProbe, FailsAfterAnUnvalidatedPackage) {
  EXPECT_OOXML_VALID("probe.docx");
  ADD_FAILURE() << "the failure ctest must report";
}

TEST(SkipRuleProbe, Skips) { GTEST_SKIP() << "the skip ctest must report"; }
