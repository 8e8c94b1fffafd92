/*
 * Builds small PDFs with hand-made outline dictionaries and checks the bookmark tree read from
 * them: titles, target pages, nesting, cycles and limits. Items refer to each other by object
 * number, so the builders depend on objects being added in a fixed order right after the outline
 * object. Tests on the tree read it in process, while the log test repeats the cut-off cases in
 * child processes and matches the record they print.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fixtures/annotation_fixtures.h"
#include "fixtures/font_fixtures.h"
#include "model/outline.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"

namespace morvent::base {
namespace {

using fixtures::AnnotatedPdf;
using fixtures::outline_entries;
using fixtures::ref;
using nimbel::common::Outline;
using testing::ReaderTest;
using testing::run_logged_then_exit;

constexpr int kPages = 3;
// With three pages this is object 7, so the items start at object 8.
constexpr int kOutline = 4 + kPages;  // the first object after the pages

// A document of three pages whose outline dictionary is object kOutline; `items(doc)` adds the
// items (from kOutline + 1 on) and returns the outline's /First item.
std::vector<Outline> read_outline(const std::function<int(AnnotatedPdf&)>& items) {
  AnnotatedPdf doc(kPages, "/Outlines " + ref(kOutline));
  // Reserves the outline's object number with an empty body, because /First is known only after
  // the items have been added.
  doc.pdf.add("");
  const int first = items(doc);
  // Object numbers start at 1 and the vector at 0, so object n sits at index n - 1.
  doc.pdf.objects[kOutline - 1] = "<< /Type /Outlines /First " + ref(first) + " >>";
  const fixtures::TempFolder folder;
  const std::string path = folder.file("outline.pdf");
  EXPECT_TRUE(doc.save(path));
  EXPECT_EQ(PDFManager::load_document(path, ""), kReaderSuccess);
  return PDFManager::get_outlines();
}

// `count` items in a sibling chain (nested each in the previous one when `nested`).
int chain(AnnotatedPdf& doc, int count, bool nested) {
  // The number the next added object will get, one past the current count.
  const int first = static_cast<int>(doc.pdf.objects.size()) + 1;
  for (int i = 0; i < count; ++i) {
    const int self = first + i;
    const int parent = nested && i > 0 ? self - 1 : kOutline;
    std::string link;
    // Points forward to an object not yet added; the last item gets no link. Called right after
    // the outline, a flat chain of 3 gives objects 8, 9 and 10, with 8 linking to 9 and 9 to 10.
    if (i + 1 < count) link = (nested ? "/First " : "/Next ") + ref(self + 1);
    doc.pdf.add(outline_entries(parent, "/Title (I" + std::to_string(i) + ") " + link));
  }
  return first;
}

int depth_of(const std::vector<Outline>& level) {
  // Follows only the first item of each level, which is enough for the nested chain, where a level
  // holds one item.
  return level.empty() ? 0 : 1 + depth_of(level.front().children);
}

TEST_F(ReaderTest, OutlineReadsTitlesTargetsAndChildren) {
  const std::vector<Outline> outline = read_outline([](AnnotatedPdf& doc) {
    const int first = kOutline + 1;
    const std::string page2 = ref(doc.page_object(2));
    // The four items become objects first to first + 3: Intro, its child, Web and the untitled
    // one. Changing the order of these calls would break the references between them.
    doc.pdf.add(outline_entries(kOutline, "/Title (Intro) /Dest [" + page2 +
                                              " /XYZ 0 0 0] /First " + ref(first + 1) + " /Next " +
                                              ref(first + 2)));
    // A hex string with a byte order mark is UTF-16BE; it must come out as UTF-8.
    doc.pdf.add(outline_entries(first, "/Title <FEFF00C40062> /A << /S /GoTo /D [" +
                                           ref(doc.page_object(1)) + " /Fit] >>"));
    doc.pdf.add(outline_entries(kOutline,
                                "/Title (Web) /A << /S /URI /URI (http://a.b) >> "
                                "/Next " +
                                    ref(first + 3)));
    doc.pdf.add(outline_entries(kOutline, "/Dest [" + ref(doc.page_object(0)) + " /Fit]"));
    return first;
  });
  ASSERT_EQ(outline.size(), 3u);
  EXPECT_EQ(outline[0].title, "Intro");
  EXPECT_EQ(outline[0].page_index, 2);
  ASSERT_EQ(outline[0].children.size(), 1u);
  // The literal is split because a following "b" would be read as another digit of the hex escape.
  EXPECT_EQ(outline[0].children[0].title,
            "\xC3\x84"
            "b");
  EXPECT_EQ(outline[0].children[0].page_index, 1);
  EXPECT_EQ(outline[1].page_index, -1) << "a URI action has no page";
  // An item without /Title is kept with an empty title and still resolves its target.
  EXPECT_EQ(outline[2].title, "");
  EXPECT_EQ(outline[2].page_index, 0);
}

TEST_F(ReaderTest, OutlineWithoutDocumentIsEmpty) {
  // Closes whatever is loaded, so that the call below runs with no document open.
  PDFManager::close_document();
  EXPECT_TRUE(PDFManager::get_outlines().empty());
}

TEST_F(ReaderTest, OutlineCyclesYieldEachItemOnce) {
  struct Case {
    const char* name;
    std::string back_link;  // added to the last of three chained items
  };
  const Case cases[] = {
      {"Next back to the first item", "/Next " + ref(kOutline + 1)},
      {"First back to an earlier sibling", "/First " + ref(kOutline + 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Outline> outline = read_outline([&](AnnotatedPdf& doc) {
      const int first = chain(doc, 3, false);
      // Inserts before the last two characters, the closing >> of the dictionary, so the link
      // becomes part of the last item.
      doc.pdf.objects.back().insert(doc.pdf.objects.back().size() - 2, c.back_link);
      return first;
    });
    ASSERT_EQ(outline.size(), 3u);
    EXPECT_EQ(outline[2].title, "I2");
    // In the second case the last item's /First names the second item, already read, so it must
    // not appear again as a child.
    EXPECT_TRUE(outline[2].children.empty());
  }
}

TEST_F(ReaderTest, OutlineLimitsCutSiblingsAndDepth) {
  EXPECT_EQ(read_outline([](AnnotatedPdf& doc) { return chain(doc, 600, false); }).size(), 500u);
  // Depth counts levels, so the top level is 1 and a chain of 70 is cut after 64.
  EXPECT_EQ(depth_of(read_outline([](AnnotatedPdf& doc) { return chain(doc, 70, true); })), 64);
}

TEST(OutlineLog, LimitsAndCyclesAreLogged) {
  MORVENT_SKIP_WITHOUT_ENGINE();
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* name;
    std::function<int(AnnotatedPdf&)> items;
    // A regular expression matched against the child's error output, hence the escaped dots.
    const char* record;
  };
  // depth is the zero-based level where reading stopped and nodes the items read so far. For the
  // nested chain, levels 0 to 63 hold one item each, so it stops at depth 64 with 64 nodes.
  const Case cases[] = {
      {"cycle",
       [](AnnotatedPdf& doc) {
         const int first = chain(doc, 3, false);
         doc.pdf.objects.back().insert(doc.pdf.objects.back().size() - 2, "/Next " + ref(first));
         return first;
       },
       "PDF bookmark traversal stopped\\. reason=cycle-or-duplicate depth=0 nodes=3\n"},
      {"siblings", [](AnnotatedPdf& doc) { return chain(doc, 600, false); },
       "PDF bookmark traversal stopped\\. reason=sibling-limit depth=0 nodes=500\n"},
      {"depth", [](AnnotatedPdf& doc) { return chain(doc, 70, true); },
       "PDF bookmark traversal stopped\\. reason=depth-limit depth=64 nodes=64\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(run_logged_then_exit([&] { read_outline(c.items); }), ::testing::ExitedWithCode(0),
                c.record);
  }
}

}  // namespace
}  // namespace morvent::base
