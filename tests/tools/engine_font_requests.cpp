// Lists the system font requests the PDF engine makes while documents convert to DOCX, and the
// face the installed font info answers with. Test-only: it measures the engine's default font
// info against ours.
//
//   engine_font_requests default|ours|compare DOCUMENT... > table.tsv
//
// `default` installs the engine's own font info (it scans the font folders), `ours` the one the
// reader installs; `compare` converts as `ours`, then checks our face list and a set of
// requests against the scanned default (exit status 1 on a difference, 77 when a document is
// missing). Each line: document, call, face asked, weight, italic, charset,
// pitch and family, then the face answered and its data sizes (whole file, collection).

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "api/scratch_folder.h"
#include "fixtures/host_options.h"
#include "morvent/morvent_c.h"
#include "pdf/engine/engine_face_cache.h"
#include "pdf/engine/engine_face_list.h"
#include "pdf/engine/engine_lock.h"
#include "font/font_file_enumerator.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/engine/system_font_info.h"

namespace {

using morvent::base::engine::FPDF_SYSFONTINFO;
using morvent::base::engine::kCollectionTag;

constexpr int kSkipped = 77;  // the test's skip status: a document is not on this machine

struct LoggingFontInfo : FPDF_SYSFONTINFO {
  FPDF_SYSFONTINFO* inner = nullptr;
  void* mapper = nullptr;
  std::string document;
};

LoggingFontInfo& logger() {
  static LoggingFontInfo info;
  return info;
}

FPDF_SYSFONTINFO* inner(FPDF_SYSFONTINFO* self) { return static_cast<LoggingFontInfo*>(self)->inner; }

std::string face_name(FPDF_SYSFONTINFO* info, void* font) {
  if (font == nullptr) return "(none)";
  if (info->GetFaceName == nullptr) return "(unnamed)";
  char buffer[512] = {};
  const unsigned long size = info->GetFaceName(info, font, buffer, sizeof buffer);
  return size == 0 ? "(unnamed)" : std::string(buffer);
}

void log_answer(std::string_view call, const char* face, int weight, int italic, int charset,
                int pitch, void* font) {
  FPDF_SYSFONTINFO* info = logger().inner;
  const unsigned long file_size = font ? info->GetFontData(info, font, 0, nullptr, 0) : 0;
  const unsigned long collection_size =
      font ? info->GetFontData(info, font, kCollectionTag, nullptr, 0) : 0;
  std::printf("%s\t%.*s\t%s\t%d\t%d\t%d\t%d\t%s\t%lu\t%lu\n", logger().document.c_str(),
              static_cast<int>(call.size()), call.data(), face ? face : "", weight, italic,
              charset, pitch, face_name(info, font).c_str(), file_size, collection_size);
}

void release(FPDF_SYSFONTINFO*) {}

void enum_fonts(FPDF_SYSFONTINFO* self, void* mapper) {
  logger().mapper = mapper;
  if (inner(self)->EnumFonts) inner(self)->EnumFonts(inner(self), mapper);
}

void* map_font(FPDF_SYSFONTINFO* self, int weight, int italic, int charset, int pitch,
               const char* face, int* exact) {
  void* font = inner(self)->MapFont
                   ? inner(self)->MapFont(inner(self), weight, italic, charset, pitch, face, exact)
                   : nullptr;
  log_answer("MapFont", face, weight, italic, charset, pitch, font);
  return font;
}

void* get_font(FPDF_SYSFONTINFO* self, const char* face) {
  void* font = inner(self)->GetFont ? inner(self)->GetFont(inner(self), face) : nullptr;
  log_answer("GetFont", face, 0, 0, 0, 0, font);
  return font;
}

unsigned long get_font_data(FPDF_SYSFONTINFO* self, void* font, unsigned int table,
                            unsigned char* buffer, unsigned long size) {
  return inner(self)->GetFontData(inner(self), font, table, buffer, size);
}

unsigned long get_face_name(FPDF_SYSFONTINFO* self, void* font, char* buffer, unsigned long size) {
  return inner(self)->GetFaceName ? inner(self)->GetFaceName(inner(self), font, buffer, size) : 0;
}

int get_font_charset(FPDF_SYSFONTINFO* self, void* font) {
  return inner(self)->GetFontCharset ? inner(self)->GetFontCharset(inner(self), font) : 0;
}

void delete_font(FPDF_SYSFONTINFO* self, void* font) {
  if (inner(self)->DeleteFont) inner(self)->DeleteFont(inner(self), font);
}

// Installs the logger, then takes the font info it forwards to: installing releases the one
// the engine had.
template <typename MakeInner>
void install_logger(MakeInner make_inner) {
  LoggingFontInfo& info = logger();
  info.version = 1;
  info.Release = release;
  info.EnumFonts = enum_fonts;
  info.MapFont = map_font;
  info.GetFont = get_font;
  info.GetFontData = get_font_data;
  info.GetFaceName = get_face_name;
  info.GetFontCharset = get_font_charset;
  info.DeleteFont = delete_font;
  morvent::base::engine::EngineLock lock;
  morvent::base::engine::pdfium_api()->FPDF_SetSystemFontInfo(&info);
  info.inner = make_inner();
}

std::string answer(FPDF_SYSFONTINFO* info, void* font) {
  if (font == nullptr) return "(none)";
  return face_name(info, font) + " " + std::to_string(info->GetFontData(info, font, 0, nullptr, 0)) +
         " " + std::to_string(info->GetFontData(info, font, kCollectionTag, nullptr, 0));
}

// After a conversion has had the engine enumerate fonts: every face of our list must be a face
// of the scanned default with the same data, and both must answer a set of requests alike.
// Prints each difference; returns their count.
int compare_with_default(const std::vector<std::string>& roots) {
  using morvent::base::engine::EngineFace;
  morvent::base::engine::EngineLock lock;
  const morvent::base::engine::PdfiumApi* api = morvent::base::engine::pdfium_api();
  if (logger().mapper == nullptr) {
    std::fprintf(stderr, "the engine asked for no installed fonts: nothing to compare\n");
    return 1;
  }
  FPDF_SYSFONTINFO* ours = logger().inner;
  FPDF_SYSFONTINFO* scanned = api->FPDF_GetDefaultSystemFontInfo();
  scanned->EnumFonts(scanned, logger().mapper);
  int differences = 0;
  const std::vector<EngineFace> faces = morvent::base::engine::EngineFaceCache::load(roots);
  constexpr unsigned int kTables[] = {0, kCollectionTag, 0x6e616d65, 0x4f532f32, 0x636d6170};
  for (const EngineFace& face : faces) {
    void* theirs = scanned->GetFont(scanned, face.name.c_str());
    void* mine = ours->GetFont(ours, face.name.c_str());
    std::string a = answer(scanned, theirs), b = answer(ours, mine);
    for (unsigned int table : kTables) {
      if (theirs) a.append(" ").append(std::to_string(scanned->GetFontData(scanned, theirs, table, nullptr, 0)));
      if (mine) b.append(" ").append(std::to_string(ours->GetFontData(ours, mine, table, nullptr, 0)));
    }
    if (a != b) {
      ++differences;
      std::printf("face\t%s\tdefault=%s\tours=%s\n", face.name.c_str(), a.c_str(), b.c_str());
    }
  }
  std::vector<std::string> families = {"", "Helvetica", "Helvetica-Bold", "Times-Roman", "Times-Italic",
                                       "Courier", "Courier-BoldOblique", "Arial", "Symbol", "Garamond"};
  for (const EngineFace& face : faces) families.push_back(face.name.substr(0, face.name.find(' ')));
  const int charsets[] = {0, 1, 2, 128, 129, 134, 136, 161, 204};
  int requests = 0;
  for (const std::string& family : families) {
    for (int charset : charsets) {
      for (int style = 0; style < 8; ++style) {
        const int weight = style & 1 ? 700 : 400;
        const int italic = (style >> 1) & 1;
        const int pitch = style & 4 ? 1 : 16;
        int exact_a = 0, exact_b = 0;
        void* theirs = scanned->MapFont(scanned, weight, italic, charset, pitch, family.c_str(), &exact_a);
        void* mine = ours->MapFont(ours, weight, italic, charset, pitch, family.c_str(), &exact_b);
        ++requests;
        const std::string a = answer(scanned, theirs), b = answer(ours, mine);
        if (a != b) {
          ++differences;
          std::printf("request\t%s\t%d\t%d\t%d\t%d\tdefault=%s\tours=%s\n", family.c_str(), weight,
                      italic, charset, pitch, a.c_str(), b.c_str());
        }
      }
    }
  }
  void* cjk = scanned->MapFont(scanned, 400, 0, 134, 0, "SimSun", nullptr);
  std::fprintf(stderr, "%zu faces, %d requests, %d differences; default charset of %s: %d\n", faces.size(),
               requests, differences, face_name(scanned, cjk).c_str(),
               cjk && scanned->GetFontCharset ? scanned->GetFontCharset(scanned, cjk) : -1);
  scanned->Release(scanned);
  api->FPDF_FreeDefaultSystemFontInfo(scanned);
  return differences;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s default|ours|compare DOCUMENT...\n", argv[0]);
    return 2;
  }
  const std::string mode = argv[1];
  for (int i = 2; i < argc; ++i) {
    if (!std::filesystem::is_regular_file(argv[i])) {
      std::fprintf(stderr, "%s is missing (the corpus documents sit in ../shared/corpus beside the "
                           "checkout): skipped\n", argv[i]);
      return kSkipped;
    }
  }
  Zorv_Initialize(nullptr);
  const morvent::base::engine::PdfiumApi* api = morvent::base::engine::pdfium_api();
  if (api == nullptr) return 1;
  const std::vector<std::string> roots = morvent::base::FontFileEnumerator::font_directories();
  install_logger([&] {
    return mode == "default" ? api->FPDF_GetDefaultSystemFontInfo()
                             : morvent::base::engine::new_system_font_info(roots);
  });
  const morvent::testing::ScratchFolder output;
  for (int i = 2; i < argc; ++i) {
    logger().document = std::filesystem::path(argv[i]).filename().string();
    const std::string out = output.file("out.docx");
    std::filesystem::remove(out);
    const CConvertOptions options = morvent::fixtures::host_docx_options();
    const int result = Zorv_StartPDFToWord(argv[i], "", out.c_str(), options, nullptr);
    std::fprintf(stderr, "%s: %d\n", argv[i], result);
    std::fflush(stdout);
  }
  const int differences = mode == "compare" ? compare_with_default(roots) : 0;
  Zorv_Release();
  return differences == 0 ? 0 : 1;
}
