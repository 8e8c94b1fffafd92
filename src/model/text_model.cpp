/*
 * Implements copying, moving, comparing and hashing of Style. One field list,
 * visit_compared_fields, drives all but the hash: equality walks it directly, while constructors
 * and assignments walk it through visit_every_field, which adds the one field equality ignores.
 * CopyField and MoveField then pick a copy_field or move_field overload by the field's type, and
 * kNewTarget tells them whether the target's strings are known to be empty. A field added to Style
 * must join the list too, or it is neither copied nor compared.
 */
#include "model/text_model.h"

#include "model/hash_mix.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace nimbel::common {

namespace {

// Calls visit(a_field, b_field) for every field that takes part in style equality, in
// declaration order; has_char_spacing is left out on purpose.
template <typename A, typename B, typename Visit>
[[gnu::always_inline]] inline void visit_compared_fields(A& a, B& b, Visit visit) {
  visit(a.join_barrier, b.join_barrier);
  visit(a.leading_flags, b.leading_flags);
  visit(a.underline, b.underline);
  visit(a.strike_through, b.strike_through);
  visit(a.double_underline, b.double_underline);
  visit(a.double_strike, b.double_strike);
  visit(a.overline, b.overline);
  visit(a.has_background, b.has_background);
  visit(a.bold, b.bold);
  visit(a.italic, b.italic);
  visit(a.small_caps, b.small_caps);
  visit(a.hyperlink, b.hyperlink);
  visit(a.internal_link, b.internal_link);
  visit(a.superscript, b.superscript);
  visit(a.subscript, b.subscript);
  visit(a.trailing_flags, b.trailing_flags);
  visit(a.horizontal_scale, b.horizontal_scale);
  visit(a.font_size, b.font_size);
  visit(a.char_spacing, b.char_spacing);
  visit(a.baseline_shift, b.baseline_shift);
  visit(a.line_height, b.line_height);
  visit(a.color, b.color);
  visit(a.background_color, b.background_color);
  visit(a.underline_color, b.underline_color);
  visit(a.decoration_color, b.decoration_color);
  visit(a.overline_color, b.overline_color);
  visit(a.language, b.language);
  visit(a.link_target, b.link_target);
  visit(a.bookmark_link, b.bookmark_link);
  visit(a.font_family, b.font_family);
  visit(a.source_font_name, b.source_font_name);
  visit(a.matched_font_name, b.matched_font_name);
  visit(a.further_font_names, b.further_font_names);
  visit(a.carried_strings_a, b.carried_strings_a);
  visit(a.carried_flag, b.carried_flag);
  visit(a.carried_strings_b, b.carried_strings_b);
}

// Every field: the compared ones and has_char_spacing.
template <typename From, typename Visit>
[[gnu::always_inline]] inline void visit_every_field(Style& to, From& from, Visit visit) {
  visit_compared_fields(to, from, visit);
  visit(to.has_char_spacing, from.has_char_spacing);
}

// A string empty on both sides is left as it is; the strings of a new target are empty.
template <bool kNewTarget>
[[gnu::always_inline]] inline void copy_field(std::string& to, const std::string& from) {
  // On assignment an empty source must still overwrite a filled target, or the old text would
  // stay; in a constructor only the source needs testing.
  if (!from.empty() || (!kNewTarget && !to.empty())) to = from;
}

template <std::size_t N>
[[gnu::always_inline]] inline bool all_empty(const std::array<std::string, N>& strings) {
  // The sizes ORed together are zero only when every string is empty, so one test at the end is
  // enough.
  std::size_t sizes = 0;
  for (const std::string& text : strings) sizes |= text.size();
  return sizes == 0;
}

// A group of strings, nearly always all empty, is tested as one.
template <bool kNewTarget, std::size_t N>
[[gnu::always_inline]] inline void copy_field(std::array<std::string, N>& to, const std::array<std::string, N>& from) {
  // On assignment both groups must be empty to skip: if from is empty but to holds one name, the
  // loop below has to run to clear it.
  if (all_empty(from) && (kNewTarget || all_empty(to))) return;
  for (std::size_t i = 0; i < N; ++i) copy_field<kNewTarget>(to[i], from[i]);
}

// Flags, numbers, colours and the arrays of bool end up here; the string and string-array
// overloads are more specialised and win for their types.
template <bool kNewTarget, typename T>
[[gnu::always_inline]] inline void copy_field(T& to, const T& from) {
  to = from;
}

template <bool kNewTarget>
[[gnu::always_inline]] inline void move_field(std::string& to, std::string& from) noexcept {
  if (!from.empty() || (!kNewTarget && !to.empty())) to = std::move(from);
}

template <bool kNewTarget, std::size_t N>
[[gnu::always_inline]] inline void move_field(std::array<std::string, N>& to, std::array<std::string, N>& from) noexcept {
  if (all_empty(from) && (kNewTarget || all_empty(to))) return;
  for (std::size_t i = 0; i < N; ++i) move_field<kNewTarget>(to[i], from[i]);
}

// These fields are copied even in a move, so a moved-from style keeps its flags, numbers and
// colours, while strings that were moved out are left unspecified.
template <bool kNewTarget, typename T>
[[gnu::always_inline]] inline void move_field(T& to, T& from) noexcept {
  to = from;
}

template <bool kNewTarget>
struct CopyField {
  template <typename T>
  [[gnu::always_inline]] void operator()(T& to, const T& from) const {
    copy_field<kNewTarget>(to, from);
  }
};

template <bool kNewTarget>
struct MoveField {
  template <typename T>
  [[gnu::always_inline]] void operator()(T& to, T& from) const noexcept {
    // from is a mutable reference, so that its strings can give up their buffers.
    move_field<kNewTarget>(to, from);
  }
};

}  // namespace

// The default member initialisers run before the body, so the target's strings are already empty,
// as CopyField<true> requires.
Style::Style(const Style& other) { visit_every_field(*this, other, CopyField<true>{}); }

Style::Style(Style&& other) noexcept { visit_every_field(*this, other, MoveField<true>{}); }

Style& Style::operator=(const Style& other) {
  // The target may hold older strings here, so the false variant also clears those that are empty
  // in the source.
  visit_every_field(*this, other, CopyField<false>{});
  return *this;
}

Style& Style::operator=(Style&& other) noexcept {
  visit_every_field(*this, other, MoveField<false>{});
  return *this;
}

bool operator==(const Style& a, const Style& b) {
  bool equal = true;
  // Once equal is false, && skips the remaining comparisons, though the list is still walked to
  // its end. A NaN in a float field makes a style unequal even to itself.
  visit_compared_fields(a, b, [&equal](const auto& x, const auto& y) { equal = equal && x == y; });
  return equal;
}

// Styles that differ only in a field not hashed here, such as underline, share a hash and are told
// apart by operator==.
std::size_t StyleHash::operator()(const Style& style) const {
  std::size_t seed = std::hash<std::string>{}(style.font_family);
  morvent::utils::hash_mix(seed, std::hash<float>{}(style.font_size));
  // Bold takes bit 0 and italic bit 1: bold alone gives 1, italic alone 2, both 3.
  morvent::utils::hash_mix(seed, static_cast<std::size_t>(style.bold) | static_cast<std::size_t>(style.italic) << 1);
  morvent::utils::hash_mix(seed, static_cast<std::size_t>(style.color.r) << 24 ^
                                     static_cast<std::size_t>(style.color.g) << 16 ^
                                     static_cast<std::size_t>(style.color.b) << 8 ^
                                     static_cast<std::size_t>(style.color.a));
  return seed;
}

}  // namespace nimbel::common
