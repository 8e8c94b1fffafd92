#include "model/file_manager.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace morvent::utils {
namespace {

namespace fs = std::filesystem;
using nimbel::common::ConvertType;

constexpr const char* kInput = "/in/report.pdf";

// A scratch folder with the work-directory base TMPDIR inside it; both removed at the end.
class FileManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "file_manager_test_XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    tmp_ = root_ / "tmp";
    fs::create_directories(tmp_);
    const char* old = std::getenv("TMPDIR");
    if (old != nullptr) old_tmpdir_ = old;
    setenv("TMPDIR", tmp_.c_str(), 1);
  }
  void TearDown() override {
    if (old_tmpdir_) {
      setenv("TMPDIR", old_tmpdir_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
    fs::remove_all(root_);
  }

  // Entries relative to the root; a trailing '/' makes a folder.
  void make(const std::vector<std::string>& entries) const {
    for (const std::string& entry : entries) {
      if (entry.ends_with("/")) {
        fs::create_directories(root_ / entry);
      } else {
        fs::create_directories((root_ / entry).parent_path());
        std::ofstream(root_ / entry) << "taken";
      }
    }
  }

  std::string at(const std::string& relative) const {
    return relative.empty() ? root_.string() : (root_ / relative).string();
  }

  std::vector<fs::path> work_directories(const fs::path& folder) const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().filename().string().starts_with("vel_")) found.push_back(entry.path());
    }
    return found;
  }

  fs::path root_;
  fs::path tmp_;
  std::optional<std::string> old_tmpdir_;
};

base::ConvertOptions default_options() {
  base::ConvertOptions options;
  std::memset(&options, 0, sizeof(options));
  return options;
}

struct NamingCase {
  const char* name;
  ConvertType type;
  std::vector<std::string> existing;
  std::string output;    // relative to the scratch root
  std::string expected;  // relative to the scratch root
  std::string parent;    // expected parent_directory, relative
  std::string stem;      // expected file_name afterwards
  bool sheet_csv = false;
  int sheet_mode = 0;
  bool output_subdirectory = false;
  bool extract_images = false;
};

TEST_F(FileManagerTest, OutputNaming) {
  const NamingCase cases[] = {
      {"new file used unchanged", ConvertType::kDocx, {"out/"}, "out/x.docx", "out/x.docx", "out",
       "report"},
      {"existing file", ConvertType::kDocx, {"out/x.docx"}, "out/x.docx", "out/report.docx",
       "out", "report"},
      {"existing file, stem taken", ConvertType::kDocx, {"out/x.docx", "out/report.docx"},
       "out/x.docx", "out/report(1).docx", "out", "report(1)"},
      {"(n) numbering", ConvertType::kDocx,
       {"out/x.docx", "out/report.docx", "out/report(1).docx"}, "out/x.docx",
       "out/report(2).docx", "out", "report(2)"},
      {"a folder of the stem's name is taken too", ConvertType::kDocx,
       {"out/x.docx", "out/report.docx/"}, "out/x.docx", "out/report(1).docx", "out",
       "report(1)"},
      {"wrong extension", ConvertType::kDocx, {"out/"}, "out/x.doc", "out/report.docx", "out",
       "report"},
      {"wrong extension that exists", ConvertType::kDocx, {"out/x.doc"}, "out/x.doc",
       "out/report.docx", "out", "report"},
      {"extension compared case-sensitively", ConvertType::kDocx, {"out/"}, "out/x.DOCX",
       "out/report.docx", "out", "report"},
      {"folder", ConvertType::kDocx, {"out/"}, "out", "out/report.docx", "out", "report"},
      {"folder with the name taken", ConvertType::kPptx, {"out/report.pptx"}, "out",
       "out/report(1).pptx", "out", "report(1)"},
      {"XLSX", ConvertType::kXlsx, {"out/"}, "out/x.txt", "out/report.xlsx", "out", "report"},
      {"HTML", ConvertType::kHtml, {"out/"}, "out/x.html", "out/x.html", "out", "report"},
      {"RTF", ConvertType::kRtf, {"out/"}, "out", "out/report.rtf", "out", "report"},
      {"text", ConvertType::kText, {"out/x.txt"}, "out/x.txt", "out/report.txt", "out", "report"},
      {"searchable PDF", ConvertType::kSearchablePdf, {"out/"}, "out/x.pdf", "out/x.pdf", "out",
       "report"},
      {"OFD", ConvertType::kOfd, {"out/"}, "out/x.pdf", "out/report.ofd", "out", "report"},
      {"JSON", ConvertType::kJson, {"out/"}, "out/x.json", "out/x.json", "out", "report"},
      {"JSON with images is a zip", ConvertType::kJson, {"out/"}, "out/x.json", "out/report.zip",
       "out", "report", false, 0, false, true},
      {"Markdown new file", ConvertType::kMarkdown, {"out/"}, "out/x.md", "out/x.md", "out",
       "report"},
      {"Markdown existing, zip name free", ConvertType::kMarkdown, {"out/x.md"}, "out/x.md",
       "out/report.md", "out", "report"},
      {"Markdown existing, zip name taken", ConvertType::kMarkdown, {"out/x.md", "out/report.zip"},
       "out/x.md", "out/report(1).md", "out", "report(1)"},
      {"Markdown existing, md name taken", ConvertType::kMarkdown,
       {"out/x.md", "out/report.md"}, "out/x.md", "out/report(1).md", "out", "report(1)"},
      {"CSV one file", ConvertType::kXlsx, {"out/"}, "out/x.csv", "out/x.csv", "out", "report",
       true, 2},
      {"CSV folder: new folder", ConvertType::kXlsx, {"out/"}, "out/tables",
       "out/tables/report.xlsx", "out/tables", "report", true, 0},
      {"CSV folder: sub-folder numbered", ConvertType::kXlsx, {"out/report/"}, "out",
       "out/report(1)/report.xlsx", "out/report(1)", "report", true, 1, true},
      {"CSV folder: sub-folder free", ConvertType::kXlsx, {"out/"}, "out",
       "out/report/report.xlsx", "out/report", "report", true, 0, true},
      {"CSV folder: into the folder itself", ConvertType::kXlsx, {"out/"}, "out",
       "out/report.xlsx", "out", "report", true, 0, false},
      {"unknown format", static_cast<ConvertType>(42), {"out/"}, "out/x.bin", "out/x.bin", "out",
       "report"},
  };
  for (const NamingCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(root_ / "out");
    make(c.existing);
    base::ConvertOptions options = default_options();
    options.sheet_csv = c.sheet_csv;
    options.sheet_mode = c.sheet_mode;
    options.output_subdirectory = c.output_subdirectory;
    options.extract_images = c.extract_images;

    FileManager manager(kInput);
    EXPECT_EQ(manager.set_output_directory(options, c.type, at(c.output)), at(c.expected));
    EXPECT_EQ(manager.get_parent_directory(), at(c.parent));
    EXPECT_EQ(manager.get_file_name(), c.stem);
    EXPECT_TRUE(fs::is_directory(at(c.parent)));
  }
}

TEST_F(FileManagerTest, ChosenOutputNamesAreClaimed) {
  make({"out/x.docx"});
  FileManager first(kInput);
  FileManager second(kInput);
  const base::ConvertOptions options = default_options();
  const std::string a = first.set_output_directory(options, ConvertType::kDocx, at("out/x.docx"));
  const std::string b = second.set_output_directory(options, ConvertType::kDocx, at("out/x.docx"));
  EXPECT_EQ(a, at("out/report.docx"));
  EXPECT_EQ(b, at("out/report(1).docx"));
  EXPECT_TRUE(fs::is_regular_file(a));
  EXPECT_TRUE(fs::is_regular_file(b));

  // Many conversions at once never share a name.
  constexpr int kThreads = 16;
  std::vector<std::string> names(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      FileManager manager(kInput);
      names[i] = manager.set_output_directory(options, ConvertType::kText, at("out"));
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
}

TEST_F(FileManagerTest, MissingOutputFolderIsAnErrorNotAPath) {
  const std::string outputs[] = {at("missing/x.docx"), at("missing/x.doc"), at("missing/deeper")};
  for (const std::string& output : outputs) {
    SCOPED_TRACE(output);
    FileManager manager(kInput);
    try {
      manager.set_output_directory(default_options(), ConvertType::kDocx, output);
      ADD_FAILURE() << "no error";
    } catch (const OutputPathError& error) {
      EXPECT_EQ(error.result_code(), 8);
    }
    EXPECT_TRUE(manager.get_temp_directory().empty());
  }
  EXPECT_FALSE(fs::exists(at("missing")));
  EXPECT_TRUE(work_directories(tmp_).empty());
}

TEST_F(FileManagerTest, WorkDirectoryIsPrivateAndRemovedWithItsOwner) {
  make({"out/"});
  const auto check_private = [](const std::string& folder) {
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0) << folder;
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
  };
  struct Case {
    const char* name;
    const char* tmpdir;  // null: unset
    std::string base;
  } cases[] = {
      {"TMPDIR set", tmp_.c_str(), tmp_.string()},
      {"TMPDIR empty", "", at("out")},
      {"TMPDIR unset", nullptr, at("out")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.tmpdir != nullptr) {
      setenv("TMPDIR", c.tmpdir, 1);
    } else {
      unsetenv("TMPDIR");
    }
    std::string temp;
    {
      FileManager manager(kInput);
      manager.set_output_directory(default_options(), ConvertType::kDocx, at("out/x.docx"));
      temp = manager.get_temp_directory();
      const std::string name = fs::path(temp).filename().string();
      EXPECT_EQ(fs::path(temp).parent_path(), fs::path(c.base));
      ASSERT_TRUE(name.starts_with("vel_"));
      EXPECT_EQ(name.find_first_not_of("0123456789", 4), std::string::npos) << name;
      EXPECT_EQ(manager.get_image_directory(), temp + "/image");
      check_private(temp);
      check_private(manager.get_image_directory());
      std::ofstream(manager.get_image_directory() + "/page.png") << "x";
    }
    EXPECT_FALSE(fs::exists(temp));
  }
}

TEST_F(FileManagerTest, WorkDirectoryIsRemovedAfterAnException) {
  make({"out/"});
  std::string temp;
  try {
    FileManager manager(kInput);
    manager.set_output_directory(default_options(), ConvertType::kDocx, at("out/x.docx"));
    temp = manager.get_temp_directory();
    ASSERT_TRUE(fs::is_directory(temp));
    throw std::runtime_error("conversion failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(temp.empty());
  EXPECT_FALSE(fs::exists(temp));
}

TEST_F(FileManagerTest, OnlyOneWorkDirectoryAtATime) {
  make({"out/"});
  FileManager manager(kInput);
  const base::ConvertOptions options = default_options();
  manager.set_output_directory(options, ConvertType::kImage, at("out/pages"));
  const std::string first = manager.get_temp_directory();
  manager.set_output_directory(options, ConvertType::kImage, at("out/pages"));
  EXPECT_FALSE(fs::exists(first));
  EXPECT_EQ(work_directories(tmp_), std::vector<fs::path>{manager.get_temp_directory()});

  manager.set_input_file("/in/other.pdf");
  EXPECT_FALSE(fs::exists(manager.get_temp_directory()));
  EXPECT_EQ(manager.get_file_name(), "other");
  EXPECT_EQ(manager.get_root_directory(), "/in");

  FileManager owner(kInput);
  owner.set_output_directory(options, ConvertType::kDocx, at("out/x.docx"));
  const std::string temp = owner.get_temp_directory();
  {
    FileManager moved = std::move(owner);
    EXPECT_TRUE(fs::is_directory(temp));
  }
  EXPECT_FALSE(fs::exists(temp)) << "the new owner removes it";
}

TEST_F(FileManagerTest, UniqueDirectoryName) {
  make({"out/report/", "out/report(1)/", "out/file"});
  EXPECT_EQ(FileManager::get_unique_directoryname(at("out/new"), "report"), at("out/new"));
  EXPECT_EQ(FileManager::get_unique_directoryname(at("out/file"), "file"), at("out/file"))
      << "a regular file is not an existing folder";
  const std::string picked = FileManager::get_unique_directoryname(at("out/report"), "report");
  EXPECT_EQ(picked, at("out/report(2)"));
  EXPECT_TRUE(fs::is_directory(picked)) << "claimed at once";
  EXPECT_EQ(FileManager::get_unique_directoryname(at("out/report"), "report"), at("out/report(3)"));

  std::string stem = "report";
  EXPECT_EQ(FileManager::get_unique_filename(at("missing"), stem, ".docx"), "");
  EXPECT_EQ(stem, "report");
  // report to report(3) are folders now; any kind of entry counts as taken for a file name.
  EXPECT_EQ(FileManager::get_unique_filename(at("out"), stem, ""), at("out/report(4)"));
  EXPECT_EQ(stem, "report(4)");
}

TEST_F(FileManagerTest, PathTestsAndFileLists) {
  make({"pdfs/a.pdf", "pdfs/sub/B.PDF", "pdfs/notes.txt", "pdfs/empty/"});
  struct Case {
    const char* path;
    bool image;
    bool pdf;
  } cases[] = {
      {"scan.JPG", true, false}, {"a.jpeg", true, false}, {"a.png", true, false},
      {"a.bmp", true, false},    {"a.tif", true, false},  {"a.TIFF", true, false},
      {"a.webp", true, false},   {"a.jp2", true, false},  {"a.gif", true, false},
      {"scan.jpe", false, false}, {"A.PDF", false, true}, {"a.pdf.txt", false, false},
      {"pdf", false, false},     {"", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileManager::is_image(c.path), c.image) << c.path;
    EXPECT_EQ(FileManager::is_pdf_file(c.path), c.pdf) << c.path;
  }
  std::vector<std::string> pdfs = FileManager::get_pdf_files(at("pdfs"));
  std::sort(pdfs.begin(), pdfs.end());
  EXPECT_EQ(pdfs, (std::vector<std::string>{at("pdfs/a.pdf"), at("pdfs/sub/B.PDF")}));
  EXPECT_EQ(FileManager::get_pdf_files(at("x.pdf")), std::vector<std::string>{at("x.pdf")});
  EXPECT_TRUE(FileManager::get_pdf_files(at("pdfs/notes.txt")).empty());

  EXPECT_TRUE(FileManager::is_file(at("pdfs/a.pdf")));
  EXPECT_FALSE(FileManager::is_directory(at("pdfs/a.pdf")));
  EXPECT_TRUE(FileManager::is_exists(at("pdfs/empty")));
  EXPECT_FALSE(FileManager::creat_directory(""));
  EXPECT_TRUE(FileManager::creat_directory(at("made/deep")));
  EXPECT_FALSE(FileManager::creat_directory(at("made/deep")));
  EXPECT_TRUE(FileManager::remove_file(at("pdfs/a.pdf")));
  EXPECT_FALSE(FileManager::remove_file(at("pdfs/a.pdf")));
  EXPECT_TRUE(FileManager::remove_directory(at("pdfs")));
  EXPECT_FALSE(FileManager::remove_directory(at("pdfs")));

  make({"zip/a.txt"});
  EXPECT_TRUE(FileManager::zip_path(at("zip"), at("a.zip")));
  EXPECT_TRUE(fs::is_regular_file(at("a.zip")));
  EXPECT_FALSE(FileManager::zip_path(at("nothing"), at("b.zip")));
}

// Page images: one selected page is a file, several are a folder.
TEST_F(FileManagerTest, OnePageIsAFileSeveralAreAFolder) {
  struct Case {
    const char* name;
    std::vector<int> pages;
    int image_type;
    std::vector<std::string> existing;
    std::string output;
    std::string expected;
    std::string parent;
  } cases[] = {
      {"one page, matching suffix", {4}, 1, {}, "out/a.jpeg", "out/a.jpeg", "out"},
      {"one page, other suffix", {0}, 3, {}, "out/a.jpeg", "out/report.png", "out"},
      {"one page, unknown type is jpg", {0}, 99, {}, "out/a.jpeg", "out/report.jpg", "out"},
      {"one page, existing file", {0}, 1, {"out/a.jpeg"}, "out/a.jpeg", "out/report.jpeg", "out"},
      {"one page, folder", {0}, 8, {}, "out", "out/report.webp", "out"},
      {"several pages, folder created", {0, 1}, 3, {}, "out/pages", "out/pages", "out/pages"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(root_ / "out");
    make({"out/"});
    make(c.existing);
    base::ConvertOptions options = default_options();
    options.image_type = c.image_type;
    FileManager manager(kInput);
    EXPECT_EQ(manager.set_output_directory(options, ConvertType::kImage, at(c.output), c.pages),
              at(c.expected));
    EXPECT_EQ(manager.get_parent_directory(), at(c.parent));
    EXPECT_TRUE(fs::is_directory(at(c.parent)));
  }
}

TEST_F(FileManagerTest, NothingIsCreatedBeforeThePagesAreKnown) {
  make({"out/"});
  FileManager manager(kInput);
  EXPECT_EQ(manager.set_output_directory(default_options(), ConvertType::kImage, at("out/pages")),
            at("out/pages"));
  EXPECT_FALSE(fs::exists(at("out/pages")));
}

}  // namespace
}  // namespace morvent::utils
