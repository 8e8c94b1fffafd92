#include "model/text_model.h"

#include <type_traits>

#include <gtest/gtest.h>

namespace nimbel::common {
namespace {

static_assert(std::is_trivially_copyable_v<Char>);

TEST(StyleTest, EqualityComparesEveryFieldButExplicitSpacingFlag) {
  Style spacing_flag;
  spacing_flag.has_char_spacing = true;
  EXPECT_EQ(spacing_flag, Style{});

  struct Case {
    const char* name;
    void (*change)(Style&);
  };
  const Case cases[] = {
      {"eleventh carried string", [](Style& s) { s.carried_strings_a[10] = "x"; }},
      {"last string", [](Style& s) { s.carried_strings_b[9] = "x"; }},
      {"flag between string groups", [](Style& s) { s.carried_flag = true; }},
      {"join barrier", [](Style& s) { s.join_barrier = true; }},
      {"bold", [](Style& s) { s.bold = true; }},
      {"font size", [](Style& s) { s.font_size = 11.0f; }},
      {"line height", [](Style& s) { s.line_height = 14.0f; }},
      {"decoration colour alpha", [](Style& s) { s.decoration_color.a = 254; }},
      {"language", [](Style& s) { s.language = FontLanguage::kThai; }},
      {"further font name", [](Style& s) { s.further_font_names[2] = "x"; }},
  };
  Style all_changed, all_changed_again;
  for (const Case& c : cases) {
    Style changed;
    c.change(changed);
    EXPECT_FALSE(changed == Style{}) << c.name;
    c.change(all_changed);
    c.change(all_changed_again);
  }
  // Equal field values compare equal, strings by content.
  EXPECT_EQ(all_changed, all_changed_again);
  all_changed_again.carried_strings_b[9] = "y";
  EXPECT_FALSE(all_changed == all_changed_again);
}

TEST(StyleTest, EqualStylesHashEqual) {
  Style a;
  a.font_family = "Serif";
  Style b = a;
  b.has_char_spacing = true;
  ASSERT_EQ(a, b);
  EXPECT_EQ(StyleHash{}(a), StyleHash{}(b));
}

TEST(TextSpanTest, DefaultsAndDeepCopy) {
  TextSpan span;
  EXPECT_EQ(span.orientation, Orientation::kHorizontal);
  EXPECT_EQ(span.max_font_value, -1.0f);
  EXPECT_EQ(span.image_index, -1);
  EXPECT_EQ(span.font_plan.horizontal_scale, 100);
  EXPECT_FALSE(span.font_plan.present);

  span.chars.push_back(Char{});
  span.overlays.push_back(TextInlineOverlay{});
  TextSpan copy = span;
  copy.chars[0].code_point = 'A';
  copy.overlays[0].text = "1";
  EXPECT_EQ(span.chars[0].code_point, 0u);
  EXPECT_TRUE(span.overlays[0].text.empty());
}

}  // namespace
}  // namespace nimbel::common
