// The document outline: bookmarks with their titles and target pages, read through the engine's
// bookmark interface with bounds on depth, siblings and node count and a guard against cycles.
#include <cstdint>
#include <unordered_set>

#include "model/outline.h"
#include "model/string_utils.h"
#include "model/vel_logger.h"
#include "pdf/engine/engine_lock.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/pdf_manager.h"
#include "pdf/widget_scratch_copy.h"

namespace morvent::base {
namespace {

using engine::FPDF_BOOKMARK;
using engine::FPDF_DOCUMENT;
using nimbel::common::Outline;

// The top level has depth 0, so bookmarks are read at depths 0 to 63.
constexpr std::uint64_t kMaxBookmarkDepth = 64;
constexpr int kMaxBookmarkSiblings = 500;
constexpr std::uint64_t kMaxBookmarkNodes = 10000;
constexpr unsigned long kMaxTitleBytes = 1 << 16;

// One context serves the whole walk, so the node limit and the cycle guard span all branches,
// whereas the sibling limit applies to each parent separately.
struct BookmarkTraversalContext {
  std::unordered_set<const void*> visited;
  std::uint64_t node_count = 0;
};

void log_stop(const char* reason, std::uint64_t depth, const BookmarkTraversalContext& context) {
  log_format(kLogDebug, "PDF bookmark traversal stopped. reason={} depth={} nodes={}", reason,
             depth, context.node_count);
}

bool mark_bookmark_visited(BookmarkTraversalContext& context, const void* node,
                           std::uint64_t depth) {
  // The limit is tested before the insertion, so the 10000th bookmark is still taken and the next
  // one is refused. Refused nodes are not counted.
  if (context.node_count >= kMaxBookmarkNodes) {
    log_stop("node-limit", depth, context);
    return false;
  }
  if (!context.visited.insert(node).second) {
    log_stop("cycle-or-duplicate", depth, context);
    return false;
  }
  ++context.node_count;
  return true;
}

// The bookmark's destination page, or its go-to action's; -1 without either.
int bookmark_page(FPDF_DOCUMENT document, FPDF_BOOKMARK bookmark) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  // A direct destination wins; the action is consulted only without one, and only a go-to action
  // is asked for its destination.
  engine::FPDF_DEST dest = api->FPDFBookmark_GetDest(document, bookmark);
  if (dest == nullptr) {
    engine::FPDF_ACTION action = api->FPDFBookmark_GetAction(bookmark);
    if (action != nullptr && api->FPDFAction_GetType(action) == engine::kFpdfActionGoTo) {
      dest = api->FPDFAction_GetDest(document, action);
    }
  }
  return dest == nullptr ? -1 : api->FPDFDest_GetDestPageIndex(document, dest);
}

// A title that cannot be read becomes an empty string; the bookmark itself is still listed with
// its page and children.
std::string bookmark_title(FPDF_BOOKMARK bookmark) {
  const std::optional<std::u16string> title = read_engine_text(
      [&](engine::FPDF_WCHAR* buffer, unsigned long length) {
        return engine::pdfium_api()->FPDFBookmark_GetTitle(bookmark, buffer, length);
      },
      kMaxTitleBytes);
  if (!title) return {};
  // The length passed is in UTF-16 units, not bytes.
  return utils::StringUtils::utf16_to_utf8(reinterpret_cast<const unsigned short*>(title->data()),
                                           static_cast<int>(title->size()));
}

// Appends the children of `parent` to `out` in sibling order, each with its own subtree already
// filled in. A null parent stands for the root, whose children are the top-level bookmarks.
void get_bookmarks(FPDF_DOCUMENT document, FPDF_BOOKMARK parent, std::vector<Outline>& out,
                   BookmarkTraversalContext& context, std::uint64_t depth) {
  if (depth >= kMaxBookmarkDepth) {
    log_stop("depth-limit", depth, context);
    return;
  }
  const engine::PdfiumApi* api = engine::pdfium_api();
  FPDF_BOOKMARK bookmark = api->FPDFBookmark_GetFirstChild(document, parent);
  for (int taken = 0; bookmark != nullptr && taken < kMaxBookmarkSiblings; ++taken) {
    // Returning ends this level only and keeps what it has gathered. A sibling chain that loops
    // back stops here; the enclosing levels go on with their next sibling, where an exhausted node
    // limit stops them as well.
    if (!mark_bookmark_visited(context, bookmark, depth)) return;
    Outline item;
    item.page_index = bookmark_page(document, bookmark);
    item.title = bookmark_title(bookmark);
    // The call is made for leaves too, so a bookmark at depth 63 logs the depth limit even when it
    // has no children.
    get_bookmarks(document, bookmark, item.children, context, depth + 1);
    out.push_back(std::move(item));
    bookmark = api->FPDFBookmark_GetNextSibling(document, bookmark);
  }
  // A bookmark is left over only when the loop ended on the sibling count.
  if (bookmark != nullptr) log_stop("sibling-limit", depth, context);
}

}  // namespace

std::vector<Outline> PDFManager::get_outlines() {
  std::vector<Outline> result;
  // Taken before the document handle is fetched and held for the whole walk, since each bookmark
  // handle is used in further engine calls.
  engine::EngineLock lock;
  FPDF_DOCUMENT document = get_document();
  if (document == nullptr || engine::pdfium_api() == nullptr) return result;
  BookmarkTraversalContext context;
  get_bookmarks(document, nullptr, result, context, 0);
  return result;
}

}  // namespace morvent::base
