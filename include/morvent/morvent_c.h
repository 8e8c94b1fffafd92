#ifndef MORVENT_C_H
#define MORVENT_C_H

/* The library's C interface. Strings are UTF-8. */

#ifdef __cplusplus
#define MORVENT_C_API extern "C" __attribute__((visibility("default")))
#else
#define MORVENT_C_API __attribute__((visibility("default")))
#endif

/* Writes the version text "1.2.0" and a NUL (six bytes) at buffer. */
MORVENT_C_API void Zorv_GetVersion(char* buffer);

#endif
