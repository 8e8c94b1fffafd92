/* Converts a PDF or an image to text; pages without a text layer are read by the AI models.
 * usage: readme_example IN OUT.txt MODEL_FOLDER */
#include <stdio.h>

#include "morvent/morvent_c.h"

static bool cancel(void) { return false; }
static void progress(int done, int total) { printf("page %d of %d\n", done, total); }

int main(int argc, char** argv) {
  char version[6];                 /* exactly six bytes are written: "1.2.0" and NUL */
  CConvertOptions options = {0};   /* 576 bytes, passed by value */
  COCRLanguage english[] = {3};
  CConvertCallback callback = {0}; /* handle is set while the conversion runs */
  int result;

  if (argc != 4) {
    fputs("usage: readme_example IN OUT.txt MODEL_FOLDER\n", stderr);
    return 2;
  }
  Zorv_GetVersion(version);
  Zorv_Initialize(NULL);
  /* the page count is 0 for an image */
  printf("library %s, %d pages\n", version, Zorv_GetPageCount(argv[1], ""));
  if (Zorv_SetOrdaxisModel(argv[3], -1) == 0) {
    options.ocr = true;
    options.ocr_mode = 1;            /* recognise the pages that have no text layer */
    options.ocr_language_count = 1;  /* 0..32 read from ocr_languages; more are clamped */
    options.ocr_languages = english;
  } else {
    fputs("AI models not loaded: pages without a text layer stay unread\n", stderr);
  }
  callback.cancel = cancel;
  callback.progress = progress;
  result = Zorv_StartPDFToTxt(argv[1], "", argv[2], options, &callback);
  Zorv_Release();
  printf("result %d\n", result);
  return result;
}
