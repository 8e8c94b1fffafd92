/*
 * Moves the pixels of ImageObjects into temporary files and checks when that happens, what a
 * reload gives and who deletes the files. A spill empties the pixel buffer and records the path;
 * image_object_to_mat_view then reads the pixels back from that file. The file goes away when the
 * object is cleared, when the SpillFileScope open at the time of the spill ends, or at normal
 * process exit. Tests that spill outside a scope therefore clear their images themselves.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>


#include "utils/spill_file_scope.h"
#include "utils/vel_cv_utils.h"
#include "api/scratch_folder.h"
#include "utils/image_codecs.h"

namespace morvent::utils {
namespace {

using nimbel::common::ImageObject;

// An image whose bytes all differ from their neighbours, so a lossy or shifted reload shows.
ImageObject patterned_image(int width, int height, int channels) {
  ImageObject image;
  image.width = width;
  image.height = height;
  image.channels = channels;
  image.pixels.resize(static_cast<size_t>(width) * height * channels);
  // The cast keeps the low 8 bits: 3, 10, 17 and so on. As 7 is odd, the sequence repeats only
  // after 256 bytes.
  for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<uint8_t>(i * 7 + 3);
  return image;
}

ImageObject blank_image(int width, int height, int channels) {
  ImageObject image;
  image.width = width;
  image.height = height;
  image.channels = channels;
  // All zero, so a four-channel image starts without alpha ink.
  image.pixels.assign(static_cast<size_t>(width) * height * channels, 0);
  return image;
}

// Even one byte times this factor is over 32 MiB, so an image with a valid, non-empty buffer
// spills.
constexpr uint64_t kAlwaysSpill = std::numeric_limits<uint64_t>::max();

TEST(ImageSpillTest, SpillsOnceBytesTimesFactorReach32MiB) {
  struct Case {
    const char* name;
    int width, height, channels;
    uint64_t factor;
    bool spilled;
  };
  // The limit itself counts as reached: 4096 * 2048 * 4 = 33554432 bytes, exactly 32 MiB. One row
  // less is 16384 bytes short and stays in memory.
  const Case cases[] = {
      {"4096x2048 BGRA is 32 MiB", 4096, 2048, 4, 1, true},
      {"4096x2047 BGRA stays", 4096, 2047, 4, 1, false},
      {"16 MiB with factor 2", 2048, 2048, 4, 2, true},
      {"16 MiB less a row with factor 2", 2048, 2047, 4, 2, false},
      {"factor 0 never spills", 4096, 2048, 4, 0, false},
      {"one byte with the largest factor", 1, 1, 1, kAlwaysSpill, true},
  };
  for (const Case& c : cases) {
    ImageObject image = blank_image(c.width, c.height, c.channels);
    // False here means that the image stayed in memory, not that something broke; its pixels must
    // then still be there.
    EXPECT_EQ(VelCVUtils::spill_image_object_data(image, c.factor), c.spilled) << c.name;
    EXPECT_EQ(image.spilled, c.spilled) << c.name;
    EXPECT_EQ(image.pixels.empty(), c.spilled) << c.name;
    VelCVUtils::clear_image_object_data(image);
  }
}

TEST(ImageSpillTest, SpilledPixelsReloadByteIdentical) {
  for (int channels : {1, 3, 4}) {
    const ImageObject original = patterned_image(37, 11, channels);
    // Spilling empties the pixel buffer, so the comparison needs the untouched original.
    ImageObject image = original;
    ASSERT_TRUE(VelCVUtils::spill_image_object_data(image, kAlwaysSpill)) << channels;
    const cv::Mat view = VelCVUtils::image_object_to_mat_view(image);
    ASSERT_EQ(view.channels(), channels);
    // The range from datastart to dataend equals the pixels only when there are no gaps between
    // rows.
    ASSERT_TRUE(view.isContinuous());
    EXPECT_EQ(std::vector<uint8_t>(view.datastart, view.dataend), original.pixels) << channels;
    EXPECT_EQ(image.width, 37);
    EXPECT_EQ(image.height, 11);
    VelCVUtils::clear_image_object_data(image);
  }
}

// A PNG spill of pixels with alpha keeps the tightest box of the pixels whose alpha is not zero,
// and their ink cells; pixels without alpha, and a clear, keep neither.
TEST(ImageSpillTest, PngSpillKeepsTheBoxOfTheAlphaInk) {
  using Box = ImageObject::AlphaInkBox;
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> inked;  // (x, y) of pixels given alpha
    Box box;
  };
  // Boxes give the image's width and height, then left, top, right and bottom. Right and bottom
  // are exclusive: pixel (4, 3) alone gives 4, 3, 5, 4, and the pair (2, 5) and (6, 1) gives 2, 1,
  // 7, 6.
  const Case cases[] = {
      {"no ink", {}, {9, 7, 0, 0, 0, 0}},
      {"one pixel", {{4, 3}}, {9, 7, 4, 3, 5, 4}},
      {"two corners", {{0, 6}, {8, 0}}, {9, 7, 0, 0, 9, 7}},
      {"a diagonal pair", {{2, 5}, {6, 1}}, {9, 7, 2, 1, 7, 6}},
  };
  for (const Case& c : cases) {
    ImageObject image = blank_image(9, 7, 4);
    // Colour without alpha is no ink.
    for (size_t i = 0; i < image.pixels.size(); i += 4) image.pixels[i] = 200;
    // The alpha byte is the fourth of its pixel: for (4, 3) it is (3 * 9 + 4) * 4 + 3 = 127. A
    // value of 1 is the least that counts as ink.
    for (const auto& [x, y] : c.inked) image.pixels[(static_cast<size_t>(y) * 9 + x) * 4 + 3] = 1;
    ASSERT_TRUE(VelCVUtils::spill_image_object_data(image, kAlwaysSpill)) << c.name;
    // Present even without ink: an empty box says that the pixels were examined, while a missing
    // one says that nothing is known.
    ASSERT_TRUE(image.spilled_alpha_ink.has_value()) << c.name;
    EXPECT_TRUE(image.spilled_alpha_cells.has_value()) << c.name;
    const Box& box = *image.spilled_alpha_ink;
    EXPECT_EQ(std::vector<int32_t>({box.width, box.height, box.left, box.top, box.right, box.bottom}),
              std::vector<int32_t>({c.box.width, c.box.height, c.box.left, c.box.top, c.box.right, c.box.bottom}))
        << c.name;
    VelCVUtils::clear_image_object_data(image);
    EXPECT_FALSE(image.spilled_alpha_ink.has_value()) << c.name;
    EXPECT_FALSE(image.spilled_alpha_cells.has_value()) << c.name;
  }
  ImageObject opaque = patterned_image(9, 7, 3);
  ASSERT_TRUE(VelCVUtils::spill_image_object_data(opaque, kAlwaysSpill));
  EXPECT_FALSE(opaque.spilled_alpha_ink.has_value());
  EXPECT_FALSE(opaque.spilled_alpha_cells.has_value());
  VelCVUtils::clear_image_object_data(opaque);
}

// A JPEG spill holds the JPEG a round trip went through (and only that JPEG decodes to the
// pixels): its reload is the round trip's pixels byte for byte, and a PNG asked of it is a PNG
// of those pixels, not a copy of the JPEG.
TEST(ImageSpillTest, JpegSpillReloadsTheRoundTripPixels) {
  const ImageObject source = patterned_image(64, 48, 3);
  std::vector<unsigned char> jpeg;
  // This overload also hands out the JPEG bytes that the returned pixels were decoded from.
  const cv::Mat pixels = VelCVUtils::jpeg_round_trip(VelCVUtils::image_object_to_mat_view(source), jpeg);
  ASSERT_FALSE(jpeg.empty());
  ImageObject image;
  ASSERT_TRUE(VelCVUtils::mat_to_image_object(pixels, image, {0, 0, 64, 48}));
  // Copied before the spill, which empties the pixel buffer.
  const std::vector<uint8_t> expected = image.pixels;
  EXPECT_TRUE(VelCVUtils::jpeg_decodes_to(jpeg, image));
  ImageObject touched = image;
  // Flips the lowest bit of one byte, the smallest change there can be.
  touched.pixels[100] ^= 1;
  EXPECT_FALSE(VelCVUtils::jpeg_decodes_to(jpeg, touched)) << "a pixel changed since the round trip";
  EXPECT_FALSE(VelCVUtils::jpeg_decodes_to(jpeg, source)) << "the pixels before the round trip";
  ASSERT_TRUE(VelCVUtils::spill_image_object_as_jpeg(image, jpeg));
  EXPECT_TRUE(image.pixels.empty());
  EXPECT_EQ(std::filesystem::path(image.spill_path).extension(), ".jpg");
  struct stat info {};
  // lstat does not follow a symbolic link, so the mode belongs to the path itself.
  ASSERT_EQ(::lstat(image.spill_path.c_str(), &info), 0);
  // The mask also covers the set-id and sticky bits; just reading and writing by the owner may be
  // set.
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  const cv::Mat view = VelCVUtils::image_object_to_mat_view(image);
  ASSERT_TRUE(view.isContinuous());
  EXPECT_EQ(std::vector<uint8_t>(view.datastart, view.dataend), expected);

  const morvent::testing::ScratchFolder folder;
  ASSERT_TRUE(VelCVUtils::save_image_by_object(image, folder.file("copy.png")));
  // IMREAD_UNCHANGED keeps the stored channel count and depth, so the type check sees what was
  // written.
  const cv::Mat png = morvent::utils::ImageCodecs::read(folder.file("copy.png"), cv::IMREAD_UNCHANGED);
  ASSERT_EQ(png.type(), CV_8UC3);
  EXPECT_EQ(std::vector<uint8_t>(png.datastart, png.dataend), expected);
  // Clearing also empties spill_path, so the path is kept for the check after it.
  const std::string path = image.spill_path;
  VelCVUtils::clear_image_object_data(image);
  EXPECT_FALSE(std::filesystem::exists(path));

  ImageObject kept = patterned_image(4, 4, 3);
  // Without JPEG bytes the spill is refused and the image keeps its 4 * 4 * 3 = 48 bytes.
  EXPECT_FALSE(VelCVUtils::spill_image_object_as_jpeg(kept, {}));
  EXPECT_FALSE(kept.spilled);
  EXPECT_EQ(kept.pixels.size(), 48u);
  ImageObject empty;
  EXPECT_FALSE(VelCVUtils::spill_image_object_as_jpeg(empty, jpeg));
}

TEST(ImageSpillTest, SpillFilesAreNewOwnerOnlyFilesRemovedOnClear) {
  ImageObject first = patterned_image(5, 4, 3);
  ImageObject second = patterned_image(5, 4, 3);
  ASSERT_TRUE(VelCVUtils::spill_image_object_data(first, kAlwaysSpill));
  ASSERT_TRUE(VelCVUtils::spill_image_object_data(second, kAlwaysSpill));
  // Equal pixels still get separate files, so clearing one image cannot take away the other's.
  EXPECT_NE(first.spill_path, second.spill_path);
  for (const ImageObject* image : {&first, &second}) {
    const std::filesystem::path path = image->spill_path;
    EXPECT_EQ(path.parent_path(), std::filesystem::temp_directory_path());
    // A result of 0 from rfind with start 0 means that the name begins with the prefix.
    EXPECT_EQ(path.filename().string().rfind("vorero_image_", 0), 0u) << path;
    EXPECT_EQ(path.extension(), ".png");
    struct stat info {};
    ASSERT_EQ(::lstat(path.c_str(), &info), 0) << path;
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, 0600u) << path;
    EXPECT_EQ(info.st_uid, ::getuid());
  }
  const std::string first_path = first.spill_path;
  VelCVUtils::clear_image_object_data(first);
  EXPECT_FALSE(std::filesystem::exists(first_path));
  EXPECT_FALSE(first.spilled);
  EXPECT_TRUE(first.spill_path.empty());
  EXPECT_EQ(first.width, 0);
  EXPECT_TRUE(first.rect.is_zero());
  // Clearing the first image leaves the second one's file alone.
  EXPECT_TRUE(std::filesystem::exists(second.spill_path));
  VelCVUtils::clear_image_object_data(second);
}

// A conversion's spilled pictures must not wait for the process to exit: in a long-lived host
// they would fill the temporary folder.
TEST(ImageSpillTest, ScopesDeleteTheFilesSpilledWhileTheyWereOpen) {
  const auto spilled = [] {
    ImageObject image = patterned_image(5, 4, 3);
    EXPECT_TRUE(VelCVUtils::spill_image_object_data(image, kAlwaysSpill));
    return image;
  };
  // Spilled before a scope is open, so no scope may delete it.
  ImageObject before = spilled();
  ImageObject outer_image;
  ImageObject inner_image;
  {
    const SpillFileScope outer;
    outer_image = spilled();
    // Its file is already gone when the outer scope ends, which must not disturb the removal of
    // the other one.
    ImageObject cleared = spilled();
    VelCVUtils::clear_image_object_data(cleared);
    {
      const SpillFileScope inner;
      inner_image = spilled();
    }
    EXPECT_FALSE(std::filesystem::exists(inner_image.spill_path)) << "the inner scope's file";
    EXPECT_TRUE(std::filesystem::exists(outer_image.spill_path)) << "made before the inner scope";
  }
  EXPECT_FALSE(std::filesystem::exists(outer_image.spill_path)) << "the outer scope's file";
  EXPECT_TRUE(std::filesystem::exists(before.spill_path)) << "made before any scope";
  // A file a scope removed is no longer this process's: a later clear leaves a new file there.
  const std::string outer_path = outer_image.spill_path;
  // Puts a new file at the path the scope has just freed, while outer_image still names that path.
  std::ofstream(outer_path) << "made by someone else since";
  VelCVUtils::clear_image_object_data(outer_image);
  EXPECT_TRUE(std::filesystem::exists(outer_path));
  std::filesystem::remove(outer_path);
  VelCVUtils::clear_image_object_data(before);
}

TEST(ImageSpillTest, ClearLeavesFilesThisProcessDidNotSpill) {
  // The process id keeps test runs in parallel from sharing this file.
  const std::filesystem::path foreign =
      std::filesystem::temp_directory_path() / ("morvent_spill_test_" + std::to_string(getpid()));
  std::ofstream(foreign) << "not ours";
  ImageObject image = patterned_image(2, 2, 1);
  image.pixels.clear();
  // Builds the spilled state by hand, so the path was never recorded by a spill in this process.
  // Clearing still resets the object but must leave the file.
  image.spilled = true;
  image.spill_path = foreign.string();
  VelCVUtils::clear_image_object_data(image);
  EXPECT_TRUE(std::filesystem::exists(foreign));
  EXPECT_FALSE(image.spilled);
  std::filesystem::remove(foreign);
}

TEST(ImageSpillTest, BrokenBuffersAndFilesGiveEmptyViewsAndNoSpill) {
  ImageObject short_buffer = patterned_image(10, 10, 3);
  // One byte short of 10 * 10 * 3 = 300. The refused spill must leave the buffer as it is.
  short_buffer.pixels.resize(299);
  EXPECT_TRUE(VelCVUtils::image_object_to_mat_view(short_buffer).empty());
  EXPECT_FALSE(VelCVUtils::spill_image_object_data(short_buffer, kAlwaysSpill));
  EXPECT_FALSE(short_buffer.spilled);
  EXPECT_EQ(short_buffer.pixels.size(), 299u);

  ImageObject claims_huge = patterned_image(2, 2, 4);
  // The claimed size, 4 * (2^31 - 1)^2 bytes, does not fit a signed 64-bit integer, while the
  // buffer holds 16 bytes.
  claims_huge.width = std::numeric_limits<int32_t>::max();
  claims_huge.height = std::numeric_limits<int32_t>::max();
  EXPECT_TRUE(VelCVUtils::image_object_to_mat_view(claims_huge).empty());
  EXPECT_FALSE(VelCVUtils::spill_image_object_data(claims_huge, kAlwaysSpill));

  // A spill file that no longer holds an image of the recorded size is not handed out.
  ImageObject replaced = patterned_image(6, 6, 4);
  ASSERT_TRUE(VelCVUtils::spill_image_object_data(replaced, kAlwaysSpill));
  // A readable PNG, but 3 x 3 where the object records 6 x 6.
  ASSERT_TRUE(morvent::utils::ImageCodecs::write(replaced.spill_path, cv::Mat(3, 3, CV_8UC4, cv::Scalar::all(9))));
  EXPECT_TRUE(VelCVUtils::image_object_to_mat_view(replaced).empty());
  // Ten bytes are too few for a PNG, so now the decoding itself fails.
  std::filesystem::resize_file(replaced.spill_path, 10);
  EXPECT_TRUE(VelCVUtils::image_object_to_mat_view(replaced).empty());
  VelCVUtils::clear_image_object_data(replaced);
}

// Spills into `folder`, clears one of two images and leaves the other for the exit cleanup.
[[noreturn]] void spill_two_then_exit(const std::string& folder) {
  ::setenv("TMPDIR", folder.c_str(), 1);
  ImageObject cleared = patterned_image(3, 3, 3);
  ImageObject left = patterned_image(3, 3, 3);
  // Also checks that the second file exists before the exit; otherwise an empty folder afterwards
  // would prove nothing.
  const bool spilled = VelCVUtils::spill_image_object_data(cleared, kAlwaysSpill) &&
                       VelCVUtils::spill_image_object_data(left, kAlwaysSpill) &&
                       std::filesystem::exists(left.spill_path);
  VelCVUtils::clear_image_object_data(cleared);
  // std::exit runs the exit handlers and static destructors but not the destructors of local
  // objects, so the remaining file can only be removed by cleanup at process exit.
  std::exit(spilled ? 0 : 1);
}

TEST(ImageSpillTest, FilesStillSpilledAtNormalExitAreDeleted) {
  // The child is this test run again in a new process, told the parent's folder through the
  // environment: a forked child would inherit the parent's threads (the logger's worker, when an
  // earlier test in this process logged) and wait for them forever as it exits.
  constexpr const char* kFolderVariable = "MORVENT_SPILL_EXIT_TEST_FOLDER";
  // Filled only in the parent; the child works in the folder it was told about and must not create
  // its own.
  std::optional<morvent::testing::ScratchFolder> folder;
  std::string path;
  if (const char* inherited = std::getenv(kFolderVariable)) {
    path = inherited;
  } else {
    folder.emplace();
    path = folder->path();
    ASSERT_FALSE(path.empty());
    ::setenv(kFolderVariable, path.c_str(), 1);
  }
  const std::string style = GTEST_FLAG_GET(death_test_style);
  // This style starts the test binary afresh for the child, which runs this test from its top and
  // finds the variable set. The previous style is restored below for later tests.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // In the child the statement exits the process, so the lines after it run only in the parent,
  // where the folder has a value.
  EXPECT_EXIT(spill_two_then_exit(path), ::testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, style);
  ::unsetenv(kFolderVariable);
  // Exit code 0 showed that the file was there, so an empty folder means that it was deleted on
  // exit.
  EXPECT_TRUE(folder->empty());
}

}  // namespace
}  // namespace morvent::utils
