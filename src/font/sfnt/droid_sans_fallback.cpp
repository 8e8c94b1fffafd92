// The font file named by MORVENT_CJK_FALLBACK_FONT (set by the build) is assembled into the
// library's read-only data.
#include "font/sfnt/droid_sans_fallback.h"

asm(".pushsection .rodata.morvent_cjk_fallback, \"a\", @progbits\n"
    ".balign 16\n"
    ".globl morvent_cjk_fallback_begin\n"
    ".hidden morvent_cjk_fallback_begin\n"
    "morvent_cjk_fallback_begin:\n"
    ".incbin \"" MORVENT_CJK_FALLBACK_FONT "\"\n"
    ".globl morvent_cjk_fallback_end\n"
    ".hidden morvent_cjk_fallback_end\n"
    "morvent_cjk_fallback_end:\n"
    ".popsection\n");

extern "C" const uint8_t morvent_cjk_fallback_begin[];
extern "C" const uint8_t morvent_cjk_fallback_end[];

namespace nimbel::common {

const std::span<const uint8_t> kDroidSansFallback(morvent_cjk_fallback_begin, morvent_cjk_fallback_end);

}  // namespace nimbel::common
