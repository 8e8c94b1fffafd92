#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ai/ordaxis_model.h"
#include "fixtures/rich_text_fixtures.h"
#include "model/own_module_folder.h"
#include "morvent/library_manager.h"
#include "morvent/morvent_c.h"

namespace morvent::model {
namespace {

bool engine_library_loaded() {
  const std::string path = utils::own_module_folder() + "/libordaxis.so";
  void* library = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  if (library != nullptr) dlclose(library);
  return library != nullptr;
}

// Each step's failure exits with its own code, so the expectation below names the step.
[[noreturn]] void set_models_convert_then_claim(const std::string& output) {
  Zorv_Initialize(nullptr);
  const std::string models = utils::own_module_folder() + "/ordaxis_models";
  if (common::LibraryManager::SetOrdaxisModel(models.c_str(), -1) != 0) std::_Exit(1);
  CConvertOptions options{};
  options.layout_mode = 1;
  options.ocr = true;
  const std::string input = fixtures::rich_text_pdf();
  if (Zorv_StartPDFToWord(input.c_str(), "", output.c_str(), options, nullptr) != 0) std::_Exit(2);
  if (engine_library_loaded()) std::_Exit(3);
  if (OrdaxisModel::get_instance().layout_pool_size() != 1) std::_Exit(4);
  if (!engine_library_loaded()) std::_Exit(5);
  std::_Exit(0);
}

TEST(OrdaxisLazyLoadTest, TextPdfWithOcrOnLeavesTheEngineLibraryUnloadedUntilAModelIsUsed) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: nothing loaded yet
  const std::string output = ::testing::TempDir() + "ordaxis_lazy_load.docx";
  EXPECT_EXIT(set_models_convert_then_claim(output), ::testing::ExitedWithCode(0), "");
  std::remove(output.c_str());
}

}  // namespace
}  // namespace morvent::model
