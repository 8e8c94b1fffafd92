/*
 * Guards the value semantics of the text model's structs, above all Style, whose many fields make
 * it easy to forget one in a comparison or a copy. A table holds one change for each field, and
 * the equality and copy tests apply these changes one at a time, so a failure names the field that
 * was missed. A size check ties the table to the struct. Smaller tests cover the agreement of hash
 * and equality, and the defaults and copies of a span.
 */
#include "model/text_model.h"

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace nimbel::common {
namespace {

// Rules out strings, vectors and other owning members in Char, so that containers may copy glyphs
// as raw bytes.
static_assert(std::is_trivially_copyable_v<Char>);

// One change per field of Style (one per element of its arrays); string fields take `text`.
// A field added to Style belongs here too; the size check below is a reminder.
struct FieldChange {
  // Shown in failure messages, and also compared: the equality test finds its one exception by the
  // name "explicit spacing flag", so the two must be renamed together.
  std::string name;
  std::function<void(Style&, const std::string& text)> change;
};

// Each change has to move its field away from the default, since the tests compare the result with
// a fresh Style. A value equal to the default would fail the equality test, and a copy that lost
// the field would go unnoticed.
std::vector<FieldChange> style_field_changes() {
  std::vector<FieldChange> changes = {
      {"join barrier", [](Style& s, const std::string&) { s.join_barrier = true; }},
      {"first leading flag", [](Style& s, const std::string&) { s.leading_flags[0] = true; }},
      {"second leading flag", [](Style& s, const std::string&) { s.leading_flags[1] = true; }},
      {"underline", [](Style& s, const std::string&) { s.underline = true; }},
      {"strike through", [](Style& s, const std::string&) { s.strike_through = true; }},
      {"double underline", [](Style& s, const std::string&) { s.double_underline = true; }},
      {"double strike", [](Style& s, const std::string&) { s.double_strike = true; }},
      {"overline", [](Style& s, const std::string&) { s.overline = true; }},
      {"background", [](Style& s, const std::string&) { s.has_background = true; }},
      {"bold", [](Style& s, const std::string&) { s.bold = true; }},
      {"italic", [](Style& s, const std::string&) { s.italic = true; }},
      {"small caps", [](Style& s, const std::string&) { s.small_caps = true; }},
      {"hyperlink", [](Style& s, const std::string&) { s.hyperlink = true; }},
      {"internal link", [](Style& s, const std::string&) { s.internal_link = true; }},
      {"superscript", [](Style& s, const std::string&) { s.superscript = true; }},
      {"subscript", [](Style& s, const std::string&) { s.subscript = true; }},
      {"first trailing flag", [](Style& s, const std::string&) { s.trailing_flags[0] = true; }},
      {"second trailing flag", [](Style& s, const std::string&) { s.trailing_flags[1] = true; }},
      {"horizontal scale", [](Style& s, const std::string&) { s.horizontal_scale = 90; }},
      {"font size", [](Style& s, const std::string&) { s.font_size = 11.0f; }},
      {"char spacing", [](Style& s, const std::string&) { s.char_spacing = 0.5f; }},
      {"explicit spacing flag", [](Style& s, const std::string&) { s.has_char_spacing = true; }},
      {"baseline shift", [](Style& s, const std::string&) { s.baseline_shift = 2.0f; }},
      {"line height", [](Style& s, const std::string&) { s.line_height = 14.0f; }},
      {"colour red", [](Style& s, const std::string&) { s.color.r = 1; }},
      {"background colour green", [](Style& s, const std::string&) { s.background_color.g = 1; }},
      {"underline colour blue", [](Style& s, const std::string&) { s.underline_color.b = 1; }},
      {"decoration colour alpha", [](Style& s, const std::string&) { s.decoration_color.a = 254; }},
      {"overline colour red", [](Style& s, const std::string&) { s.overline_color.r = 1; }},
      {"language", [](Style& s, const std::string&) { s.language = FontLanguage::kThai; }},
      {"link target", [](Style& s, const std::string& text) { s.link_target = text; }},
      {"bookmark link", [](Style& s, const std::string& text) { s.bookmark_link = text; }},
      {"font family", [](Style& s, const std::string& text) { s.font_family = text; }},
      {"source font name", [](Style& s, const std::string& text) { s.source_font_name = text; }},
      {"matched font name", [](Style& s, const std::string& text) { s.matched_font_name = text; }},
      {"flag between string groups", [](Style& s, const std::string&) { s.carried_flag = true; }},
  };
  // The stored closure outlives this call, so it captures the accessor and the index by value. The
  // accessor can be a plain function pointer because the lambdas passed in capture nothing.
  const auto add_elements = [&changes](const char* array_name, std::size_t count, std::string& (*element)(Style&, std::size_t)) {
    for (std::size_t i = 0; i < count; ++i) {
      changes.push_back({std::string(array_name) + "[" + std::to_string(i) + "]",
                         [element, i](Style& s, const std::string& text) { element(s, i) = text; }});
    }
  };
  // The counts must match the array sizes in Style. These 3 + 11 + 10 = 24 strings and the five
  // single ones in the table make up the 29 named at the size check.
  add_elements("further font names", 3, [](Style& s, std::size_t i) -> std::string& { return s.further_font_names[i]; });
  add_elements("carried strings a", 11, [](Style& s, std::size_t i) -> std::string& { return s.carried_strings_a[i]; });
  add_elements("carried strings b", 10, [](Style& s, std::size_t i) -> std::string& { return s.carried_strings_b[i]; });
  return changes;
}

// Equal under operator== and in the one field it leaves out.
::testing::AssertionResult same_style(const Style& actual, const Style& expected) {
  // The spacing flag is compared separately because operator== ignores it; with == alone, a copy
  // that dropped the flag would pass.
  if (actual == expected && actual.has_char_spacing == expected.has_char_spacing) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "styles differ";
}

// The size of the fields above on x86-64: the flags, numbers and colours, 29 strings and the flag
// between the string groups. A change here means a field to add to the table.
static_assert(sizeof(Style) == 1064, "a new Style field needs a case in style_field_changes");

TEST(StyleTest, EqualityComparesEveryFieldButExplicitSpacingFlag) {
  Style all_changed, all_changed_again;
  for (const FieldChange& c : style_field_changes()) {
    Style changed;
    c.change(changed, "x");
    // A changed style equals the default in exactly one case, the spacing flag; for any other
    // field, equality means that operator== skips it.
    EXPECT_EQ(changed == Style{}, c.name == "explicit spacing flag") << c.name;
    // Both objects collect all the changes separately, so their strings sit in different buffers
    // and can only match by content.
    c.change(all_changed, "x");
    c.change(all_changed_again, "x");
  }
  // Equal field values compare equal, strings by content.
  EXPECT_EQ(all_changed, all_changed_again);
  // The last element of the last array: a comparison that stops one short would miss it.
  all_changed_again.carried_strings_b[9] = "y";
  EXPECT_FALSE(all_changed == all_changed_again);
}

TEST(StyleTest, CopiesAndMovesCarryEveryField) {
  // A short string sits in the string's own buffer, a long one on the heap.
  for (const std::string& text : {std::string("x"), std::string(40, 'w')}) {
    for (const FieldChange& c : style_field_changes()) {
      const std::string name = c.name + (text.size() > 1 ? ", long" : ", short");
      Style changed;
      c.change(changed, text);
      const Style empty;

      const Style copied(changed);
      EXPECT_TRUE(same_style(copied, changed)) << name << ": copy construction";
      Style assigned;
      assigned = changed;
      EXPECT_TRUE(same_style(assigned, changed)) << name << ": copy assignment";
      // The target still holds the changed value, so an assignment that skips empty strings or
      // unset flags would leave old data behind.
      assigned = empty;
      EXPECT_TRUE(same_style(assigned, empty)) << name << ": copy assignment of the default";

      Style source = changed;
      const Style moved(std::move(source));
      EXPECT_TRUE(same_style(moved, changed)) << name << ": move construction";
      // Assigning to the moved-from object is allowed and gives it a known value again before the
      // second move.
      source = changed;
      Style move_assigned;
      move_assigned = std::move(source);
      EXPECT_TRUE(same_style(move_assigned, changed)) << name << ": move assignment";
      Style default_source;
      // As with the copy above, the target is not empty here, so the default has to overwrite the
      // changed field.
      move_assigned = std::move(default_source);
      EXPECT_TRUE(same_style(move_assigned, empty)) << name << ": move assignment of the default";
    }
  }
}

// The hash has to leave out whatever equality leaves out. If it mixed in has_char_spacing, a and b
// would be equal yet hash differently, and an unordered container could keep both as separate
// keys.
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
  // The copy must own its glyphs and overlays: writing to it below may not reach the original,
  // whose code point stays 0 and whose overlay text stays empty.
  TextSpan copy = span;
  copy.chars[0].code_point = 'A';
  copy.overlays[0].text = "1";
  EXPECT_EQ(span.chars[0].code_point, 0u);
  EXPECT_TRUE(span.overlays[0].text.empty());
}

}  // namespace
}  // namespace nimbel::common
