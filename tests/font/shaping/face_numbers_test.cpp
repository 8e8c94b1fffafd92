#include "font/shaping/face_numbers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace font::face_numbers {
namespace {

using nimbel::common::FontInfo;

FontInfo face(std::string family, std::string path, int32_t index) {
  FontInfo record;
  record.family = std::move(family);
  record.path = std::move(path);
  record.face_index = index;
  return record;
}

// Faces get one number exactly when their physical ids are equal: the family counts only as set
// or not, and every face without a valid id shares the empty id. Each sequence is asked in the
// order given, so that the last face's shortcut and the lookup by id both answer.
TEST(FaceNumbersTest, OneNumberPerPhysicalId) {
  const FontInfo a = face("Carlito", "/fonts/a.ttf", 0);
  const FontInfo a_other_family = face("Calibri", "/fonts/a.ttf", 0);
  const FontInfo a_index_1 = face("Carlito", "/fonts/a.ttf", 1);
  const FontInfo b = face("Carlito", "/fonts/b.ttf", 0);
  const FontInfo no_family = face("", "/fonts/a.ttf", 0);
  const FontInfo no_path = face("Carlito", "", 0);
  const FontInfo negative_index = face("Carlito", "/fonts/b.ttf", -1);
  struct Case {
    const char* name;
    std::vector<const FontInfo*> faces;
    std::vector<uint32_t> numbers;
  };
  const Case cases[] = {
      {"same face again", {&a, &a}, {0, 0}},
      {"another family name of one file and index", {&a, &a_other_family, &a}, {0, 0, 0}},
      {"another index", {&a, &a_index_1, &a}, {0, 1, 0}},
      {"another file, back and forth", {&a, &b, &a, &b}, {0, 1, 0, 1}},
      {"faces without a valid id share one", {&no_family, &no_path, &negative_index, &no_family}, {0, 0, 0, 0}},
      {"a valid id next to the empty one", {&no_family, &a, &no_path, &a}, {0, 1, 0, 1}},
      {"the empty id after a face of the same file", {&a, &no_family, &a}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    FaceNumbers numbers;
    for (std::size_t i = 0; i < c.faces.size(); ++i) {
      EXPECT_EQ(numbers.of(*c.faces[i]), c.numbers[i]) << c.name << " " << i;
    }
  }
}

TEST(FaceNumbersTest, ClearStartsTheNumbersAgain) {
  FaceNumbers numbers;
  const FontInfo a = face("Carlito", "/fonts/a.ttf", 0);
  const FontInfo b = face("Carlito", "/fonts/b.ttf", 0);
  EXPECT_EQ(numbers.of(a), 0u);
  EXPECT_EQ(numbers.of(b), 1u);
  numbers.clear();
  EXPECT_EQ(numbers.size(), 0u);
  EXPECT_EQ(numbers.of(b), 0u);  // the last face is forgotten too
  EXPECT_EQ(numbers.of(a), 1u);
}

}  // namespace
}  // namespace font::face_numbers
