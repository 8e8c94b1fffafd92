#include "result_text.h"

const char* result_text(int code) {
  switch (code) {
    case 0: return "success";
    case 1: return "cancelled";
    case 2: return "input rejected (bad argument, options or unusable input)";
    case 4: return "nothing to convert: the PDF cannot be opened or has no selected page";
    case 7: return "out of memory";
    case 8:
    case 9: return "the output cannot be written";
    case 29: return "the AI models cannot be loaded";
    case 41: return "the AI model the step needs is not loaded";
    case 60: return "internal precondition failed (or this format's writer is not available)";
    case 100: return "unexpected failure";
    default: break;
  }
  if (code == 20 || code == 21 || code == 26 || (code >= 80 && code <= 94)) {
    return "the AI library reported a failure";
  }
  return "unknown result";
}
