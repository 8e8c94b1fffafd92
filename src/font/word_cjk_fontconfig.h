#pragma once

#include <string_view>

namespace morvent::base {

// The fontconfig configuration that answers each Chinese, Japanese and Korean Word family the
// converter writes ("SimSun", "MS Mincho", "Malgun Gothic") with the installed Noto CJK face of
// its script and design: src/font/65-morvent-word-cjk.conf, built into the library. scripts/setup
// installs the same file for every process of the machine.
std::string_view word_cjk_fontconfig();

}  // namespace morvent::base
