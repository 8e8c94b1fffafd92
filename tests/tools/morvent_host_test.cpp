#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/docx_text.h"
#include "fixtures/data_table_fixtures.h"
#include "fixtures/image_fixtures.h"
#include "fixtures/ooxml_validate.h"
#include "fixtures/output_text.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/reader_fixtures.h"
#include "fixtures/resolution_images.h"
#include "fixtures/shell_command.h"
#include "fixtures/text_fixtures.h"
#include "fixtures/text_page_image.h"
#include "fixtures/word_f1.h"
#include "api/scratch_folder.h"
#include "fixtures/xml_parse.h"
#include "fixtures/zip_reader.h"
#include "pdf/reader_test_support.h"

namespace morvent_host {
namespace {

using morvent::fixtures::words_of;

struct HostRun {
  int exit_status = -1;
  std::string output;  // standard output and standard error together
};

// Runs the `morvent` host that sits beside this test binary, with `environment` (NAME=VALUE ...).
HostRun run_host(const std::string& arguments, const std::string& environment = "") {
  const std::string folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  const std::string command = "{ " + environment + " " + folder + "/morvent " + arguments + "; } 2>&1";
  HostRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> buffer;
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) run.output += buffer.data();
  const int status = pclose(pipe);
  run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// Runs `command` with a terminal as its standard streams; what the terminal showed.
HostRun run_host_under_terminal(const std::string& command) {
  HostRun run;
  FILE* pipe = popen(("script -qec " + quoted(command) + " /dev/null").c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> buffer;
  for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) run.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(MorventHostTest, PagesPrintsThePageCount) {
  MORVENT_SKIP_WITHOUT_ENGINE();
  struct Case {
    const char* name;
    std::string arguments;
    int exit_status;
    std::string printed;  // standard output without the library's log records
    std::string message;  // on standard error; empty for none
  };
  const Case cases[] = {
      {"two-page sample", quoted(morvent::fixtures::sample_pdf()), 0, "2\n", ""},
      {"one Letter page", quoted(morvent::fixtures::letter_pdf()), 0, "1\n", ""},
      {"encrypted with its password",
       quoted(morvent::fixtures::encrypted_pdf()) + " " +
           morvent::fixtures::kEncryptedUserPassword,
       0, "1\n", ""},
      {"an image: page counts are for PDFs", quoted(morvent::fixtures::sample_png()), 0, "0\n",
       "morvent: page counts are read from PDF files only"},
      {"damaged file", quoted(morvent::fixtures::truncated_pdf(500)), 1, "",
       "morvent: result 4: nothing to convert: the PDF cannot be opened or has no selected page: "
       "the PDF is damaged beyond repair\n"},
      {"garbage after a PDF header", quoted(morvent::fixtures::garbage_pdf()), 1, "",
       ": the PDF is damaged beyond repair\n"},
  };
  for (const Case& c : cases) {
    const HostRun printed = run_host("pages " + c.arguments + " 2>/dev/null");
    EXPECT_EQ(printed.output, c.printed) << c.name;
    const HostRun run = run_host("pages " + c.arguments);
    EXPECT_EQ(run.exit_status, c.exit_status) << c.name << "\n" << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.name << "\n" << run.output;
  }
}

TEST(MorventHostTest, ConvertExitsZeroOnlyOnSuccess) {
  MORVENT_SKIP_WITHOUT_ENGINE();
  const morvent::testing::ScratchFolder scratch;
  const std::string sample = quoted(morvent::fixtures::sample_pdf());
  const std::string txt = quoted(scratch.file("out.txt"));
  const morvent::testing::ScratchFolder inputs;
  const std::string own_copy = inputs.file("in.pdf");
  std::filesystem::copy_file(morvent::fixtures::sample_pdf(), own_copy);
  struct Case {
    const char* name;
    std::string arguments;
    int exit_status;
    std::string expected_output;
  };
  const Case cases[] = {
      {"page images of an image", "--to image " + quoted(morvent::fixtures::sample_png()) + " " + quoted(scratch.file("out.png")), 1,
       "result 2: "},
      {"damaged input", "--to docx " + quoted(morvent::fixtures::garbage_pdf()) + " " + quoted(scratch.file("out.docx")), 1,
       "result 4: nothing to convert"},
      {"no output folder", "--to txt " + sample + " " + quoted(scratch.file("nodir/out.txt")), 1,
       "morvent: conversion failed: result 8: the output cannot be created: the folder '" + scratch.file("nodir") +
           "' does not exist\n"},
      {"format in upper case with a bad page selection", "--to DOCX --pages abc " + sample + " " + txt, 2,
       "morvent: bad page selection 'abc'"},
      {"a page selection from 0", "--to txt --pages 0-2 " + sample + " " + txt, 2, "morvent: bad page selection '0-2'"},
      {"a descending page range", "--to txt --pages 1,2-1 " + sample + " " + txt, 2,
       "morvent: bad page selection '1,2-1'"},
      {"no format", sample + " " + txt, 2, "morvent: --to FORMAT is missing\nusage: morvent convert"},
      {"unknown format", "--to doc " + sample + " " + txt, 2, "morvent: unknown format 'doc'"},
      {"unknown layout", "--to docx --layout sideways " + sample + " " + txt, 2, "morvent: unknown layout 'sideways'"},
      {"too many OCR languages",
       "--to txt --ocr-lang en,en,en,en,en,en,en,en,en,en,en,en,en,en,en,en,en,en,en,en,en,en,"
       "en,en,en,en,en,en,en,en,en,en,en " + sample + " " + txt,
       2, "bad OCR language list"},
      {"OUT is IN", "--to pdf " + quoted(own_copy) + " " + quoted(own_copy), 2, "is the input file"},
  };
  for (const Case& c : cases) {
    const HostRun run = run_host("convert " + c.arguments);
    EXPECT_EQ(run.exit_status, c.exit_status) << c.name << "\n" << run.output;
    EXPECT_NE(run.output.find(c.expected_output), std::string::npos) << c.name << "\n" << run.output;
  }
  EXPECT_TRUE(scratch.empty()) << "a failed conversion left its output";
  EXPECT_TRUE(std::filesystem::is_regular_file(own_copy)) << "OUT is IN removed IN";
}

struct HostStreams {
  int exit_status = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

std::string file_text(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Runs the host with its two streams kept apart, neither of them a terminal.
HostStreams run_host_streams(const std::string& arguments) {
  const morvent::testing::ScratchFolder scratch;
  const std::string out = scratch.file("out"), err = scratch.file("err");
  const HostRun run = run_host(arguments + " >" + quoted(out) + " 2>" + quoted(err));
  return {run.exit_status, file_text(out), file_text(err)};
}

// Help and version answer on standard output with exit status 0; usage errors on standard
// error with 2.
TEST(MorventHostTest, HelpAndVersionAnswerOnStandardOutput) {
  struct Case {
    const char* arguments;
    int exit_status;
    const char* out_start;  // what standard output starts with
    const char* err_start;  // what standard error starts with
  };
  const Case cases[] = {
      {"--help", 0, "usage: morvent <command>", ""},
      {"-h", 0, "usage: morvent <command>", ""},
      {"help", 0, "usage: morvent <command>", ""},
      {"--version", 0, "1.2.0\n", ""},
      {"version", 0, "1.2.0\n", ""},
      {"convert --help", 0, "usage: morvent convert", ""},
      {"convert --to docx -h", 0, "usage: morvent convert", ""},
      {"ocr --help", 0, "usage: morvent ocr", ""},
      {"pages -h", 0, "usage: morvent pages", ""},
      {"", 2, "", "usage: morvent <command>"},
      {"frobnicate", 2, "", "morvent: unknown command 'frobnicate'\nusage: morvent <command>"},
      {"convert --to docx in.pdf", 2, "", "morvent: convert takes IN and OUT, 1 was given\n"},
  };
  for (const Case& c : cases) {
    const HostStreams run = run_host_streams(c.arguments);
    EXPECT_EQ(run.exit_status, c.exit_status) << c.arguments;
    EXPECT_EQ(run.out.rfind(c.out_start, 0), 0u) << c.arguments << "\n" << run.out;
    EXPECT_EQ(run.err.rfind(c.err_start, 0), 0u) << c.arguments << "\n" << run.err;
  }
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Each reason a source cannot be converted is told apart, though all of them are result 4.
TEST(MorventHostTest, OpenFailuresSayWhy) {
  MORVENT_SKIP_WITHOUT_ENGINE();
  const morvent::testing::ScratchFolder scratch;
  const std::string encrypted = quoted(morvent::fixtures::encrypted_pdf());
  const std::string sample = quoted(morvent::fixtures::sample_pdf());
  const std::string text = scratch.file("notes.pdf");
  std::ofstream(text) << "A text file named like a PDF.\n";
  struct Case {
    const char* name;
    std::string arguments;
    std::string reason;  // ends the host's failure line
    std::string record;  // in the library's log record
  };
  const Case cases[] = {
      {"no such file", quoted(scratch.file("missing.pdf")), "no such file: '" + scratch.file("missing.pdf") + "'",
       "reason=no_such_file_or_unreadable"},
      {"not a PDF", quoted(text), "'" + text + "' is not a PDF", "reason=not_a_pdf_or_damaged"},
      {"garbage after a PDF header", quoted(morvent::fixtures::garbage_pdf()), "the PDF is damaged beyond repair",
       "reason=not_a_pdf_or_damaged"},
      {"no password", encrypted, "the PDF is encrypted: a password is needed (--password)",
       "reason=password_needed"},
      {"wrong password", "--password nope " + encrypted, "the password is wrong", "reason=wrong_password"},
      {"damaged", quoted(morvent::fixtures::truncated_pdf(500)), "the PDF is damaged beyond repair", ""},
      {"no selected page", "--pages 7-9 " + sample, "none of the selected pages exists (the PDF has 2 pages)",
       "No PDF pages selected"},
  };
  for (const Case& c : cases) {
    const HostStreams run = run_host_streams("convert --to txt " + c.arguments + " " + quoted(scratch.file("o.txt")));
    EXPECT_EQ(run.exit_status, 1) << c.name;
    EXPECT_TRUE(run.out.empty()) << c.name << "\n" << run.out;
    const std::string line = "morvent: conversion failed: result 4: nothing to convert: the PDF cannot be "
                             "opened or has no selected page: ";
    EXPECT_NE(run.err.find(line), std::string::npos) << c.name << "\n" << run.err;
    EXPECT_NE(run.err.find(c.reason + "\n"), std::string::npos) << c.name << "\n" << run.err;
    EXPECT_NE(run.err.find(c.record), std::string::npos) << c.name << "\n" << run.err;
    EXPECT_LE(occurrences(run.err, "Open PDF"), 1u) << c.name << ": one record for the open\n" << run.err;
  }
  const HostStreams ocr = run_host_streams("ocr " + quoted(scratch.file("missing.png")));
  EXPECT_EQ(ocr.exit_status, 1);
  EXPECT_NE(ocr.err.find("morvent: result 87: the image cannot be read\n"), std::string::npos) << ocr.err;
}

// Off a terminal, progress is one summary line (no carriage-return frames) and the library's
// records go to standard error, information records only with --verbose; an image input gets
// progress too.
TEST(MorventHostTest, ProgressAndLogRecordsStayOffStandardOutput) {
  MORVENT_SKIP_WITHOUT_ENGINE();
  const morvent::testing::ScratchFolder scratch;
  struct Case {
    const char* name;
    std::string arguments;
    const char* summary;
    bool info_records;
  };
  const Case cases[] = {
      {"PDF", quoted(morvent::fixtures::sample_pdf()), "morvent: 2 of 2 pages extracted\n", false},
      {"PDF, verbose", "--verbose " + quoted(morvent::fixtures::sample_pdf()), "morvent: 2 of 2 pages extracted\n", true},
      {"image", quoted(morvent::fixtures::sample_png()), "morvent: 1 of 1 pages extracted\n", false},
  };
  for (const Case& c : cases) {
    const HostStreams run = run_host_streams("convert --to txt " + c.arguments + " " + quoted(scratch.file("o.txt")));
    EXPECT_EQ(run.exit_status, 0) << c.name << "\n" << run.err;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_EQ(run.err.find('\r'), std::string::npos) << c.name;
    EXPECT_NE(run.err.find(c.summary), std::string::npos) << c.name << "\n" << run.err;
    EXPECT_TRUE(run.err.ends_with("\n")) << c.name << "\n" << run.err;
    EXPECT_EQ(run.err.find("[info]") != std::string::npos, c.info_records) << c.name << "\n" << run.err;
  }
}

// On a terminal the bar is redrawn in place and a failure's message starts a line of its own.
TEST(MorventHostTest, OnATerminalTheBarEndsItsLine) {
  MORVENT_SKIP_WITHOUT_ENGINE();
  MORVENT_SKIP_WITHOUT_TOOLS("script");
  const morvent::testing::ScratchFolder scratch;
  const std::string folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  // An output where every write fails: the package is made after the pages, then cannot be written.
  std::filesystem::create_symlink("/dev/full", scratch.file("o.ofd"));
  const std::string command = folder + "/morvent convert --to ofd " + quoted(morvent::fixtures::sample_pdf()) + " " +
                              quoted(scratch.file("o.ofd"));
  const HostRun run = run_host_under_terminal(command);
  // Each frame returns to the line's start, so a log record written meanwhile overwrites it
  // instead of being glued to it; the terminal turns line feeds into \r\n.
  EXPECT_NE(run.output.find("[###############...............] 1/2\r"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("\r\nmorvent: conversion failed: result 9"), std::string::npos) << run.output;
}

// A second run to the same OUT replaces the file; nothing is written beside it.
TEST(MorventHostTest, ConvertReplacesAnEarlierOutput) {
  MORVENT_SKIP_WITHOUT_ENGINE();
  const morvent::testing::ScratchFolder scratch;
  const std::string output = scratch.file("report.txt");
  {
    std::ofstream earlier(output);
    earlier << "earlier run";
  }
  ASSERT_EQ(run_host("convert --to txt " + quoted(morvent::fixtures::sample_pdf()) + " " + quoted(output)).exit_status, 0);
  std::ifstream written(output);
  const std::string text{std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>()};
  EXPECT_NE(text.find("Morvent sample document"), std::string::npos) << text;
  const auto entries = std::distance(std::filesystem::directory_iterator(std::filesystem::path(output).parent_path()),
                                     std::filesystem::directory_iterator());
  EXPECT_EQ(entries, 1);
}

// OUT is written exactly as named, so a name without the format's extension is a usage error
// (nothing is written); a folder takes the output named after IN.
TEST(MorventHostTest, OutIsTheFileNamedOrAFolder) {
  MORVENT_SKIP_WITHOUT_ENGINE();
  const struct Case {
    const char* options;
    const char* extension;
    const char* page_suffix;  // after IN's stem in a folder: page images are numbered
  } cases[] = {{"--to docx", ".docx", ""}, {"--to xlsx", ".xlsx", ""}, {"--to csv", ".csv", ""},
               {"--to pptx", ".pptx", ""}, {"--to html", ".html", ""}, {"--to md", ".md", ""},
               {"--to rtf", ".rtf", ""},   {"--to txt", ".txt", ""},   {"--to json", ".json", ""},
               {"--to json --json-images", ".zip", ""}, {"--to pdf", ".pdf", ""}, {"--to ofd", ".ofd", ""},
               {"--to image --pages 1", ".png", "-1"}, {"--to image --pages 1 --image-type jpeg", ".jpeg", "-1"}};
  const std::string input = morvent::fixtures::data_table_pdf();
  const std::string stem = std::filesystem::path(input).stem();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const morvent::testing::ScratchFolder scratch;
    const std::string convert = std::string("convert ") + c.options + " " + quoted(input) + " ";
    const HostStreams refused = run_host_streams(convert + quoted(scratch.file("result.text")));
    EXPECT_EQ(refused.exit_status, 2);
    EXPECT_EQ(refused.err.rfind("morvent: OUT '" + scratch.file("result.text") + "' must end with '" + c.extension +
                                    "'",
                                0),
              0u)
        << refused.err;
    EXPECT_TRUE(scratch.empty());
    const std::string named = scratch.file(std::string("result") + c.extension);
    ASSERT_EQ(run_host_streams(convert + quoted(named)).exit_status, 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(named));
    for (const std::string package : {".docx", ".xlsx", ".pptx"}) {
      if (package == c.extension) EXPECT_OOXML_VALID(named);
    }
    const std::string folder = scratch.file("folder");
    std::filesystem::create_directory(folder);
    ASSERT_EQ(run_host_streams(convert + quoted(folder)).exit_status, 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/" + stem + c.page_suffix + c.extension));
  }
}

// The files in `folder`, by name.
std::vector<std::string> folder_entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

bool is_png(const std::string& path) { return file_text(path).rfind("\x89PNG\r\n", 0) == 0; }

// Page images: one page is OUT itself; several are numbered by their page beside OUT, or after
// IN's stem in a folder OUT, with one line saying where; a failed conversion leaves none.
TEST(MorventHostTest, PageImagesAreNumberedByPage) {
  MORVENT_SKIP_WITHOUT_ENGINE();
  const std::string four_pages = morvent::fixtures::long_text_pdf(4);
  const std::string stem = std::filesystem::path(four_pages).stem();
  const struct Case {
    const char* name;
    std::string input;
    std::string options;
    std::string out;  // in the scratch folder; "folder/" is made first
    std::vector<std::string> files;  // the scratch folder's entries afterwards, "folder/" for its own
    std::string line;  // on standard error, S standing for the scratch folder; empty for none
    int exit_status;
  } cases[] = {
      {"every page", four_pages, "", "x.png", {"x-1.png", "x-2.png", "x-3.png", "x-4.png"},
       "4 page images written: 'S/x-1.png' ... 'S/x-4.png'", 0},
      {"pages 3 to 4", four_pages, "--pages 3-4", "x.png", {"x-3.png", "x-4.png"},
       "2 page images written: 'S/x-3.png' ... 'S/x-4.png'", 0},
      {"one page", four_pages, "--pages 2", "x.png", {"x.png"}, "", 0},
      {"into a folder", four_pages, "--pages 4,1", "folder/", {"folder/" + stem + "-1.png", "folder/" + stem + "-4.png"},
       "2 page images written: 'S/folder/" + stem + "-4.png' ... 'S/folder/" + stem + "-1.png'", 0},
      {"one page into a folder", four_pages, "--pages 3", "folder/", {"folder/" + stem + "-3.png"},
       "the page image is 'S/folder/" + stem + "-3.png'", 0},
      {"damaged input", morvent::fixtures::garbage_pdf(), "", "x.png", {}, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const morvent::testing::ScratchFolder scratch;
    const bool into_folder = c.out.ends_with("/");
    if (into_folder) std::filesystem::create_directory(scratch.file("folder"));
    // An image an earlier run left under a name the pages take is replaced.
    if (!c.files.empty()) std::ofstream(scratch.file(c.files.front())) << "earlier run";
    const HostStreams run =
        run_host_streams("convert --to image " + c.options + " " + quoted(c.input) + " " + quoted(scratch.file(c.out)));
    ASSERT_EQ(run.exit_status, c.exit_status) << run.err;
    std::vector<std::string> entries = folder_entries(scratch.path());
    if (into_folder) {
      entries.erase(std::find(entries.begin(), entries.end(), "folder"));
      for (const std::string& name : folder_entries(scratch.file("folder"))) entries.push_back("folder/" + name);
    }
    EXPECT_EQ(entries, c.files);
    for (const std::string& name : c.files) EXPECT_TRUE(is_png(scratch.file(name))) << name;
    std::string line = c.line;
    for (std::size_t at = line.find("'S/"); at != std::string::npos; at = line.find("'S/", at)) {
      line.replace(at + 1, 1, scratch.path());
    }
    EXPECT_EQ(run.err.find("page image") != std::string::npos, !line.empty()) << run.err;
    if (!line.empty()) {
      EXPECT_NE(run.err.find("morvent: " + line + "\n"), std::string::npos) << run.err;
    }
  }
}

// Pictures are encoded without the image codec library, whose own dependencies take over 100 ms
// to load.
TEST(MorventHostTest, PicturesConvertWithoutLoadingTheImageCodecLibrary) {
  MORVENT_SKIP_WITHOUT_ENGINE();
  const morvent::testing::ScratchFolder scratch;
  const struct Case {
    const char* options;
    const char* output;
  } cases[] = {{"--to docx", "out.docx"}, {"--to json --json-images", "out.zip"}, {"--to pdf", "out.pdf"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const std::string arguments = std::string("convert ") + c.options + " " +
                                  quoted(morvent::fixtures::image_objects_pdf()) + " " + quoted(scratch.file(c.output));
    const HostRun run = run_host(arguments, "LD_DEBUG=files");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_GT(std::filesystem::file_size(scratch.file(c.output)), 0u);
    EXPECT_EQ(run.output.find("libopencv_imgcodecs"), std::string::npos);
  }
}

// Markdown goes to the .md file asked for; a document with images goes to the zip package of
// that stem instead, and the host says where.
TEST(MorventHostTest, MarkdownIsTheFileAskedForUnlessItHasImages) {
  MORVENT_SKIP_WITHOUT_ENGINE();
  const struct {
    std::string input;
    bool images;
  } cases[] = {{morvent::fixtures::data_table_pdf(), false}, {morvent::fixtures::image_objects_pdf(), true}};
  for (const auto& c : cases) {
    ASSERT_FALSE(c.input.empty());
    const morvent::testing::ScratchFolder scratch;
    const std::string output = scratch.file("out.md");
    const HostStreams run = run_host_streams("convert --to md " + quoted(c.input) + " " + quoted(output));
    ASSERT_EQ(run.exit_status, 0) << c.input << run.err;
    const std::string written = c.images ? scratch.file("out.zip") : output;
    EXPECT_TRUE(std::filesystem::is_regular_file(written)) << c.input;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), {}), 1) << c.input;
    EXPECT_EQ(run.err.find("Markdown and its images are in '" + scratch.file("out.zip") + "'") != std::string::npos,
              c.images)
        << run.err;
  }
}

// The text of a DOCX body outside its text boxes.
std::string docx_body_text(const std::string& path) {
  pugi::xml_document xml;
  const std::string part = morvent::fixtures::zip_entries(path)["word/document.xml"];
  if (!xml.load_string(part.c_str(), morvent::fixtures::kKeepBlanks)) return {};
  std::string text;
  for (const auto& t : xml.select_nodes("//w:body//w:t[not(ancestor::w:txbxContent)]")) text += t.node().text().get();
  return text;
}

TEST(MorventHostTest, DocxTextFlowsInTheBodyUnlessFixedLayoutIsAsked) {
  MORVENT_SKIP_WITHOUT_ENGINE();
  const std::string source = quoted(morvent::fixtures::sample_pdf());
  const struct {
    const char* layout_option;
    bool title_in_body;
  } cases[] = {{"", true}, {"--layout flow ", true}, {"--layout fixed ", false}};
  for (const auto& c : cases) {
    const morvent::testing::ScratchFolder scratch;
    const std::string output = scratch.file("morvent_host_layout.docx");
    const std::string arguments = std::string(c.layout_option) + source + " " + quoted(output);
    ASSERT_EQ(run_host("convert --to docx " + arguments).exit_status, 0) << c.layout_option;
    const std::string body = docx_body_text(output);
    EXPECT_EQ(body.find("Morvent sample document") != std::string::npos, c.title_in_body)
        << c.layout_option;
  }
}

// The sample's title reaches plain text; its ruled table, one sheet per table, reaches CSV and
// the workbook; LibreOffice reads the workbook back with its cell texts when it is installed.
TEST(MorventHostTest, TextCsvAndWorkbookHoldTheSampleText) {
  MORVENT_SKIP_WITHOUT_ENGINE();
  const morvent::testing::ScratchFolder scratch;
  const std::string& folder = scratch.path();
  const std::string source = quoted(morvent::fixtures::sample_pdf());
  const std::string title = "Morvent sample document";
  const std::string cell = "Apples";
  for (const char* format : {"txt", "csv", "xlsx"}) {
    const std::string output = folder + "/sample." + format;
    const HostRun run = run_host(std::string("convert --to ") + format + " " + source + " " + quoted(output));
    ASSERT_EQ(run.exit_status, 0) << format << "\n" << run.output;
  }
  EXPECT_NE(file_text(folder + "/sample.txt").find(title), std::string::npos);
  EXPECT_EQ(file_text(folder + "/sample.csv").rfind("\xEF\xBB\xBF", 0), 0u);
  EXPECT_NE(file_text(folder + "/sample.csv").find(cell), std::string::npos);
  const std::string workbook = folder + "/sample.xlsx";
  EXPECT_NE(morvent::fixtures::zip_entries(workbook)["xl/sharedStrings.xml"].find(cell),
            std::string::npos);
  EXPECT_OOXML_VALID(workbook);
  if (morvent::fixtures::have_tools_for("reading the workbook back", {"soffice"})) {
    // UTF-8 CSV (character set 76) with commas and double quotes; a profile of its own.
    const std::string command = "cd " + quoted(folder) + " && HOME=" + quoted(folder) +
                                " soffice --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76'"
                                " --outdir read sample.xlsx >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_NE(file_text(folder + "/read/sample.csv").find(cell), std::string::npos);
  }
}

// The words of `expected` that `actual` does not hold in the same order.
std::vector<std::string> missing_in_order(const std::vector<std::string>& expected,
                                          const std::vector<std::string>& actual) {
  std::vector<std::string> missing;
  auto next = actual.begin();
  for (const std::string& word : expected) {
    const auto found = std::find(next, actual.end(), word);
    if (found == actual.end()) {
      missing.push_back(word);
    } else {
      next = found + 1;
    }
  }
  return missing;
}

// A scanned letter with justified paragraphs, as an image and as a PDF page without a text
// layer, converts without flags to its text: every word `morvent ocr` reads from the image
// reaches the DOCX and the plain text in order. With --no-ocr the document holds the picture.
TEST(MorventHostTest, ScansConvertToTheirRecognisedText) {
  MORVENT_SKIP_WITHOUT_ENGINE();
  const morvent::testing::ScratchFolder scratch;
  const cv::Mat letter = morvent::fixtures::letter_page_image();
  const std::string png = scratch.file("letter.png");
  const std::string pdf = scratch.file("letter.pdf");
  ASSERT_TRUE(morvent::fixtures::write_png(png, letter, 300.0));
  ASSERT_TRUE(morvent::fixtures::write_scan_pdf(pdf, letter, 300.0));
  const HostStreams ocr = run_host_streams("ocr " + quoted(png));
  if (ocr.exit_status != 0) GTEST_SKIP() << "OCR is not available: " << ocr.err;
  const std::vector<std::string> recognised = words_of(ocr.out);
  ASSERT_GE(morvent::fixtures::word_f1(morvent::fixtures::letter_page_text(), ocr.out).value_or(0), 0.95);
  // The image's DOCX and plain text hold every word its OCR reads, in order; the PDF page,
  // read from its own rendering, gives the letter's text.
  for (const char* format : {"docx", "txt"}) {
    const std::string output = png + "." + format;
    const HostRun run = run_host(std::string("convert --to ") + format + " " + quoted(png) + " " + quoted(output));
    ASSERT_EQ(run.exit_status, 0) << format << "\n" << run.output;
    const std::string text =
        format == std::string("txt") ? file_text(output) : morvent::fixtures::docx_text(output);
    EXPECT_EQ(missing_in_order(recognised, words_of(text)), std::vector<std::string>{}) << format << "\n" << text;
  }
  const std::string pdf_text = scratch.file("letter.txt");
  ASSERT_EQ(run_host("convert --to txt " + quoted(pdf) + " " + quoted(pdf_text)).exit_status, 0);
  EXPECT_GE(morvent::fixtures::word_f1(morvent::fixtures::letter_page_text(), file_text(pdf_text)).value_or(0), 0.95);
  // Without recognition, or without models, the document holds the picture on a Letter page.
  for (const std::string& option : {std::string("--no-ocr"), "--models " + quoted(scratch.file("none"))}) {
    const std::string picture = scratch.file("picture.docx");
    ASSERT_EQ(run_host("convert --to docx " + option + " " + quoted(png) + " " + quoted(picture)).exit_status, 0)
        << option;
    const std::string body = morvent::fixtures::zip_entries(picture)["word/document.xml"];
    EXPECT_NE(body.find(R"(<w:pgSz w:w="12240" w:h="15840")"), std::string::npos) << option;
    EXPECT_NE(body.find(R"(<wp:extent cx="7772400" cy="10058400")"), std::string::npos) << option;
    EXPECT_EQ(words_of(morvent::fixtures::docx_text(picture)), std::vector<std::string>{}) << option;
    std::filesystem::remove(picture);
  }
}

}  // namespace
}  // namespace morvent_host
