#include "font/font_data_base.h"
#include "font/font_file_enumerator.h"
#include "font/ft_library.h"
#include "model/vel_logger.h"
#include "pdf/engine/engine_lock.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/engine/system_font_info.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_state.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace morvent::base {
namespace {

constexpr int kEngineIdle = 0;
constexpr int kEngineBusy = 1;  // starting or stopping
constexpr int kEngineReady = 2;

std::atomic<int> g_lib_state{kEngineIdle};

// Moves the state from `from` to the busy state. Returns false when it finds `settled`
// instead (nothing to do); waits while another thread starts or stops the engine.
bool enter_transition(int from, int settled) {
  while (true) {
    int observed = from;
    if (g_lib_state.compare_exchange_strong(observed, kEngineBusy)) return true;
    if (observed == settled) return false;
    while (g_lib_state.load() == kEngineBusy) std::this_thread::yield();
  }
}

// The engine's user font folders: the storage and the null-terminated pointer list live
// until process exit and change only inside the idle -> ready transition.
const char** font_paths(const std::vector<std::string>& directories) {
  static std::vector<std::string> font_path_storage;
  static std::vector<const char*> pointers;
  font_path_storage = directories;
  pointers.clear();
  for (const std::string& directory : font_path_storage) pointers.push_back(directory.c_str());
  pointers.push_back(nullptr);
  return pointers.data();
}

}  // namespace

bool PDFManager::engine_ready() { return g_lib_state.load() == kEngineReady; }

void PDFManager::init() {
  if (!enter_transition(kEngineIdle, kEngineReady)) return;
  const engine::PdfiumApi* api = engine::pdfium_api();
  if (api == nullptr) {
    log_format(kLogError, "PDF engine start failed. reason=engine_not_loaded");
    g_lib_state.store(kEngineIdle);
    return;
  }
  std::vector<std::string> font_folders = FontFileEnumerator::font_directories();
  {
    engine::EngineLock lock;
    engine::FPDF_LIBRARY_CONFIG config{2, font_paths(font_folders), nullptr, 0};
    api->FPDF_InitLibraryWithConfig(&config);
    // Non-embedded fonts are looked up in our cached list of the same folders' faces, not by
    // the engine's scan of every font file.
    api->FPDF_SetSystemFontInfo(engine::new_system_font_info(font_folders));
  }
  // The catalogue scans the installed faces of the same folders on the first lookup that needs it.
  nimbel::font::FontDataBase::request_font_info(std::move(font_folders));
  g_lib_state.store(kEngineReady, std::memory_order_release);
}

void PDFManager::release() {
  take_document();
  reader_state().font_caches = DocumentFontCaches{};
  release_thread_ft_library();
  if (!enter_transition(kEngineReady, kEngineIdle)) return;
  engine::EngineLock lock;
  const int open_documents = engine::ScopedPdfDocument::open_count();
  if (open_documents > 0) {
    // Stopping the engine under an open document would leave its handles dangling.
    log_format(kLogWarning, "PDF engine release refused. open_documents={}", open_documents);
    g_lib_state.store(kEngineReady, std::memory_order_release);
    return;
  }
  engine::pdfium_api()->FPDF_DestroyLibrary();
  nimbel::font::FontDataBase::get_instance().clear();
  g_lib_state.store(kEngineIdle, std::memory_order_release);
}

}  // namespace morvent::base
