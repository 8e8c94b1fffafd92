/*
 * Exercises the profile of the target Word program, the ids of resolved faces, and the font plans
 * hashed from both. Profiles are made directly from a font list or read from
 * WordTargetProfileRegistry, whose state is shared by the whole process. Tests that store fonts in
 * the registry therefore end by initializing it with an empty list, which brings back the empty
 * fingerprint other tests expect. Several tests ask the same question in two ways, through a
 * shortcut and through the full id or plan, and require equal answers.
 */
#include "font/word_target_profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <limits>
#include <string>
#include <thread>

#include "model/hash_utils.h"

namespace font::word_target_profile_cases {
namespace {

using nimbel::common::CharMetrics;
using nimbel::common::FontInfo;

// The 64-bit FNV-1a start value in hex, which is the hash of no bytes at all. It is expected
// wherever a list of fonts or code points is empty.
constexpr char kEmptyFingerprint[] = "cbf29ce484222325";

// The path follows from the PostScript name, so two faces made with the same name share a file and
// differ physically only by their index.
FontInfo face(const std::string& family, const std::string& postscript, int index, bool bold) {
  FontInfo info;
  info.family = family;
  info.postscript_name = postscript;
  info.face_index = index;
  info.bold = bold;
  info.path = "/fonts/" + postscript + ".ttf";
  return info;
}

// Kind and the two text arguments are the same in every call, so a different result can only come
// from the fonts.
std::string fingerprint(const std::vector<FontInfo>& fonts) {
  return make_native_word_target_profile(fonts, WordTargetKind::kWindowsWord, "", "").fingerprint;
}

// Holds only while the registry has no fonts, whichever test ran before. The id joins kind, font
// set, locale, dpi and name with '/', and leaves out the fingerprint.
TEST(WordTargetProfileTest, DefaultProfileBeforeTheCatalogue) {
  const WordTargetProfile current = WordTargetProfileRegistry::current();
  EXPECT_EQ(current.kind, WordTargetKind::kWindowsWord);
  EXPECT_EQ(current.name, "native");
  EXPECT_EQ(current.fingerprint, kEmptyFingerprint);
  EXPECT_EQ(current.font_set, "native-fonts-v2");
  EXPECT_EQ(current.locale, "und");
  EXPECT_EQ(current.dpi, 96);
  EXPECT_EQ(current.id(), "windows_word/native-fonts-v2/und/96/native");
  EXPECT_EQ(WordTargetProfileRegistry::current_kind(), current.kind);
  EXPECT_EQ(WordTargetProfileRegistry::current_id(), current.id());
  EXPECT_TRUE(WordTargetProfileRegistry::current_id_is("windows_word/native-fonts-v2/und/96/native"));
  // One character short of the id, so a comparison that accepted a prefix would fail here.
  EXPECT_FALSE(WordTargetProfileRegistry::current_id_is("windows_word/native-fonts-v2/und/96/nativ"));
  EXPECT_FALSE(WordTargetProfileRegistry::current_id_is(""));
}

TEST(WordTargetProfileTest, NamesAndIds) {
  EXPECT_EQ(word_target_name(WordTargetKind::kMacWord), "mac_word");
  // A value that is no known kind falls back to the Windows name.
  EXPECT_EQ(word_target_name(static_cast<WordTargetKind>(7)), "windows_word");
  const WordTargetProfile named = make_native_word_target_profile({}, WordTargetKind::kMacWord, "x", "de");
  EXPECT_EQ(named.id(), "mac_word/native-fonts-v2/de/96/x");
}

TEST(WordTargetProfileTest, FingerprintIgnoresOrderAndDuplicatesButNotStyle) {
  const FontInfo a = face("Arial", "LiberationSans", 0, false);
  const FontInfo b = face("Cambria", "Caladea-Regular", 0, false);
  const FontInfo c = face("Noto Sans CJK JP", "NotoSansCJKjp-Regular", 2, false);
  const std::string reference = fingerprint({a, b, c});
  EXPECT_EQ(fingerprint({c, a, b}), reference);
  EXPECT_EQ(fingerprint({b, c, a, a}), reference);
  // Names, index and path stay as they were, so the weight alone must change the fingerprint.
  FontInfo bold_a = a;
  bold_a.bold = true;
  EXPECT_NE(fingerprint({bold_a, b, c}), reference);
  EXPECT_EQ(fingerprint({}), kEmptyFingerprint);

  // The registry must reach the same fingerprint from another order of the same fonts.
  WordTargetProfileRegistry::initialize({c, a, b});
  EXPECT_EQ(WordTargetProfileRegistry::current().fingerprint, reference);
  // Puts back the empty state for the tests that read the current profile.
  WordTargetProfileRegistry::initialize({});
}

TEST(WordTargetProfileTest, AThreadThatReadTheProfileSeesTheOneStoredLater) {
  const FontInfo a = face("Arial", "LiberationSans", 0, false);
  // The two promises fix the order: the reader reads, the main thread stores, the reader reads
  // again. Without them both reads could fall on the same side of the store and the test would
  // prove nothing.
  std::promise<void> read_once;
  std::promise<void> stored;
  std::string before;
  std::string after;
  std::thread reader([&] {
    // This first read matters, because a value the thread kept from it would show up as a stale
    // fingerprint in the second.
    before = WordTargetProfileRegistry::current_fingerprint();
    read_once.set_value();
    stored.get_future().wait();
    after = WordTargetProfileRegistry::current().fingerprint;
  });
  read_once.get_future().wait();
  WordTargetProfileRegistry::initialize({a});
  stored.set_value();
  // The reader writes both strings, so they may be read here only after the join.
  reader.join();
  EXPECT_EQ(before, kEmptyFingerprint);
  EXPECT_EQ(after, fingerprint({a}));
  EXPECT_EQ(WordTargetProfileRegistry::current_fingerprint(), fingerprint({a}));
  WordTargetProfileRegistry::initialize({});
  EXPECT_EQ(WordTargetProfileRegistry::current_fingerprint(), kEmptyFingerprint);
}

TEST(WordTargetProfileTest, FaceIds) {
  ResolvedFaceId id{"Arial", "LiberationSans", "/a/b.ttf", 2};
  EXPECT_TRUE(id.valid());
  EXPECT_EQ(id.id(), "Arial|LiberationSans|2");
  // The physical id is the path's length, the path and the face index: "/a/b.ttf" has 8
  // characters. Family and PostScript name are not part of it.
  EXPECT_EQ(id.physical_id(), "8:/a/b.ttf|2");
  ResolvedFaceId piped{"F", "P", "/a|b.ttf", 0};
  // With the length in front, a '|' inside the path can't be taken for the separator before the
  // index.
  EXPECT_EQ(piped.physical_id(), "8:/a|b.ttf|0");
  ResolvedFaceId no_family{"", "P", "/a/b.ttf", 0};
  EXPECT_FALSE(no_family.valid());
  // An id that isn't valid gives an empty physical id, even though path and index are present.
  EXPECT_EQ(no_family.physical_id(), "");
  ResolvedFaceId negative{"F", "P", "/a/b.ttf", -1};
  EXPECT_FALSE(negative.valid());
}

// physical_face_id_is answers as comparing with physical_face_id, asked in turn with long and
// short ids and with ids that differ from the face's in one piece.
TEST(WordTargetProfileTest, PhysicalFaceIdIsComparesWithTheFacesId) {
  FontInfo long_path = face("Arial", "LiberationSans", 2, false);
  long_path.path = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
  FontInfo short_path = long_path;
  short_path.path = "/a/b.ttf";
  FontInfo no_family = short_path;
  no_family.family.clear();
  struct Case {
    const char* name;
    // Refers to the faces declared above, which must outlive the table and keep their values while
    // it is used.
    const FontInfo& face;
    std::string id;
    bool same;
  };
  const Case cases[] = {
      {"long path, its id", long_path, "63:/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf|2", true},
      {"short path, its id", short_path, "8:/a/b.ttf|2", true},
      {"short path, another index", short_path, "8:/a/b.ttf|0", false},
      {"short path, the long path's id", short_path, physical_face_id(long_path), false},
      {"short path, its id cut short", short_path, "8:/a/b.ttf|", false},
      {"short path, its id with more digits", short_path, "8:/a/b.ttf|21", false},
      {"short path, another length", short_path, "9:/a/b.ttf|2", false},
      {"short path, its id without the length", short_path, "/a/b.ttf|2", false},
      {"short path, other separators", short_path, "8|/a/b.ttf:2", false},
      {"no valid id, empty", no_family, "", true},
      {"no valid id, an id", no_family, "8:/a/b.ttf|2", false},
  };
  for (const Case& c : cases) {
    // The shortcut and the full comparison are held to the same expected answer. For a face
    // without a valid id both sides are empty, so an empty id counts as equal.
    EXPECT_EQ(physical_face_id_is(c.face, c.id), c.same) << c.name;
    EXPECT_EQ(physical_face_id(c.face) == c.id, c.same) << c.name;
  }
}

// same_physical_face answers as comparing the two physical ids, both valid, does.
TEST(WordTargetProfileTest, SamePhysicalFaceAsEqualPhysicalIds) {
  const ResolvedFaceId id{"Arial", "LiberationSans", "/fonts/LiberationSans.ttf", 1};
  struct Case {
    const char* name;
    FontInfo face;
    bool same;
  };
  // Differs from the id in family, PostScript name and weight; only path and index agree, and
  // these decide.
  FontInfo renamed = face("Other", "Renamed", 1, true);
  renamed.path = id.path;
  FontInfo other_index = renamed;
  other_index.face_index = 0;
  FontInfo no_family = renamed;
  no_family.family.clear();
  const Case cases[] = {
      {"same file and index, other names", renamed, true},
      {"other index", other_index, false},
      {"other file", face("Arial", "LiberationSansX", 1, false), false},
      {"face without a valid id", no_family, false},
  };
  for (const Case& c : cases) {
    const std::string requested = make_resolved_face_id(c.face).physical_id();
    // Emptiness is tested first because two invalid faces both have an empty physical id and would
    // otherwise count as the same face.
    EXPECT_EQ(!requested.empty() && requested == id.physical_id(), c.same) << c.name;
    EXPECT_EQ(id.same_physical_face(c.face), c.same) << c.name;
  }
  // Here the id itself is invalid, so the answer is false although path and index match.
  const ResolvedFaceId invalid{"", "LiberationSans", id.path, 1};
  EXPECT_FALSE(invalid.same_physical_face(renamed));
}

TEST(WordTargetProfileTest, RequiredCodePointsIgnoreOrderAndRepeats) {
  EXPECT_EQ(required_codepoints_hash({66, 65, 65}), required_codepoints_hash({65, 66}));
  EXPECT_NE(required_codepoints_hash({65, 66}), required_codepoints_hash({65}));
  EXPECT_EQ(required_codepoints_hash({}), kEmptyFingerprint);
  // The hashed text lists the code points in numeric order, once each, with a comma after every
  // one. Sorted as text, 1114111 would come before 65.
  EXPECT_EQ(required_codepoints_hash({1114111, 66, 65, 65}), morvent::utils::HashUtils::fnv1a_64("65,66,1114111,"));
}

TEST(WordTargetProfileTest, PlanHashLeavesOutFilePathFingerprintAndMeanAdvance) {
  FontInfo arial = face("Arial", "LiberationSans", 0, false);
  // The first two values are advance and line height at 72 points, so 'A' is 36 / 72 = half the
  // font size wide.
  arial.char_metrics.insert('A', CharMetrics{36.0f, 72.0f, 0, 0, 0, false, {}});
  arial.char_metrics.insert('-', CharMetrics{18.0f, 72.0f, 0, 0, 0, false, {}});
  const WordTargetProfile profile = WordTargetProfileRegistry::current();
  const ResolvedFontPlan plan =
      make_resolved_font_plan(arial, {'A', 0xAD, 'Z'}, profile, "Arial", 24, 100, 0, 13.8f);
  EXPECT_EQ(plan.line_height_milli, 13800);
  // A and the soft hyphen (looked up as '-') are found, Z is not: (36 + 18) / 2 / 72 x 12 = 4.5.
  EXPECT_FLOAT_EQ(plan.mean_natural_advance, 4.5f);
  EXPECT_EQ(plan.face_id.id(), "Arial|LiberationSans|0");

  // Path, mean advance and profile fingerprint may all differ between plans that still hash alike.
  ResolvedFontPlan moved = plan;
  moved.face_id.path = "/elsewhere/LiberationSans-Regular.ttf";
  moved.mean_natural_advance = 99.0f;
  moved.profile.fingerprint = "0123456789abcdef";
  EXPECT_EQ(moved.normalized_hash(), plan.normalized_hash());
  ResolvedFontPlan resized = plan;
  // Size does count: one half point more, 24 to 25, must give another hash.
  resized.size_half_points = 25;
  EXPECT_NE(resized.normalized_hash(), plan.normalized_hash());

  // Gives the text fields and numbers recognisable values, so that a field missing from the hashed
  // text or put in the wrong place changes the result.
  ResolvedFontPlan spelled = plan;
  spelled.source_font_name = "Src";
  spelled.required_codepoints = "abc";
  spelled.serialized_family = "Arial Narrow";
  spelled.horizontal_scale = 90;
  spelled.spacing_twips = -20;
  // The fields are joined by '|' in this order, with the language as its number and the line
  // height in thousandths. Changing the order or adding a field changes every plan's hash.
  const std::string text = "Src|" + std::to_string(static_cast<int32_t>(spelled.language)) + "|abc|Arial|LiberationSans|0|" +
                           profile.id() + "|Arial Narrow|24|90|-20|13800";
  EXPECT_EQ(spelled.normalized_hash(), morvent::utils::HashUtils::fnv1a_64(text));
}

// The finalisation hashes a plan from its face and the fields a span keeps, without making it.
TEST(WordTargetProfileTest, PlanHashFromItsFieldsEqualsTheMadePlans) {
  FontInfo source = face("Liberation Sans", "LiberationSans", 2, false);
  source.source_font_name = "Src";
  source.language = nimbel::common::FontLanguage::kJapanese;
  // A copy, so the new name changes this profile's id but not the registry's.
  WordTargetProfile profile = WordTargetProfileRegistry::current();
  profile.name = "other";
  struct Case {
    const char* family;
    int32_t half_points, scale, spacing;
    float line_height;
  };
  // Besides ordinary values, the cases cover an empty family, zero size and scale, the largest
  // 32-bit spacing and a negative line height.
  const Case cases[] = {
      {"Arial", 24, 100, 0, 13.8f},
      {"Arial Narrow", 21, 90, -20, 0.0f},
      {"", 0, 0, 2147483647, -1.5f},
  };
  for (const Case& c : cases) {
    const ResolvedFontPlan plan = make_resolved_font_plan(source, {'B', 'A', 0x4E2D}, profile, c.family, c.half_points,
                                                          c.scale, c.spacing, c.line_height);
    std::string hash;
    // This function returns a number and normalized_hash returns text, so the number is written as
    // hex before the two are compared. It takes code points and line height in the form the plan
    // already holds them.
    morvent::utils::HashUtils::write_hex(
        normalized_plan_hash(source, profile.id(), plan.required_codepoints, c.family, c.half_points, c.scale,
                             c.spacing, plan.line_height_milli),
        hash);
    EXPECT_EQ(hash, plan.normalized_hash()) << c.family;
  }
}

TEST(WordTargetProfileTest, MeanNaturalAdvanceEdgeCases) {
  FontInfo info;
  info.char_metrics.insert('A', CharMetrics{36.0f, 72.0f, 0, 0, 0, false, {}});
  EXPECT_EQ(mean_natural_advance_pt(info, {}, 12.0f), 0.0f);
  EXPECT_EQ(mean_natural_advance_pt(info, {'A'}, 0.0f), 0.0f);
  EXPECT_EQ(mean_natural_advance_pt(info, {'A'}, std::nanf("")), 0.0f);
  // No metrics are found for 'Q', so there is nothing to average and the result is zero, not a
  // division by zero.
  EXPECT_EQ(mean_natural_advance_pt(info, {'Q'}, 12.0f), 0.0f);
  // 36 / 72 x 12 = 6 points.
  EXPECT_FLOAT_EQ(mean_natural_advance_pt(info, {'A'}, 12.0f), 6.0f);
}

TEST(WordTargetProfileTest, SerializedFaceCheck) {
  ResolvedFontPlan plan;
  plan.face_id = {"Liberation Sans", "LiberationSans", "/f.ttf", 0};
  struct Case {
    const char* serialized;
    bool matches;
  };
  const Case cases[] = {
      {"", false},
      {"Liberation Sans", true},
      {"Arial", true},  // the metric-compatible face stands for Arial
      {"Times New Roman", false},
      {"Calibri", false},
  };
  for (const Case& c : cases) {
    // The plan is reused and only the serialized family changes; the measured face stays
    // Liberation Sans.
    plan.serialized_family = c.serialized;
    EXPECT_EQ(plan.measured_face_matches_serialized_face(), c.matches) << c.serialized;
  }
  plan.face_id.family = "Arial";
  plan.serialized_family = "Arial";
  EXPECT_TRUE(plan.measured_face_matches_serialized_face());
  // A curated metric surrogate the catalogue has no alias for passes under its Word family.
  plan.face_id.family = "Nimbus Roman No9 L";
  plan.serialized_family = "Times New Roman";
  EXPECT_TRUE(plan.measured_face_matches_serialized_face());
  // The surrogate stands for its own Word family only, so the same face fails under Arial.
  plan.serialized_family = "Arial";
  EXPECT_FALSE(plan.measured_face_matches_serialized_face());
}

TEST(WordTargetProfileTest, LineHeightThatIsNotFiniteGivesZero) {
  // Infinity has no value in thousandths, and converting it to an integer would be undefined in
  // C++, so the plan must hold zero. The empty face, code points and profile are accepted as they
  // are.
  const ResolvedFontPlan plan = make_resolved_font_plan(FontInfo{}, {}, WordTargetProfile{}, "",
                                                        0, 100, 0, std::numeric_limits<float>::infinity());
  EXPECT_EQ(plan.line_height_milli, 0);
}

}  // namespace
}  // namespace font::word_target_profile_cases
