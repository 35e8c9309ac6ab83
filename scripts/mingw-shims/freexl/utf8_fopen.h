/* The library opens files by a char path; the program hands it UTF-8, so on
   Windows the path is widened and opened with _wfopen. */
#ifndef SMS_SHIM_UTF8_FOPEN_H
#define SMS_SHIM_UTF8_FOPEN_H
#include <stdio.h>
FILE *sms_fopen_utf8(const char *path, const char *mode);
#define fopen sms_fopen_utf8
#endif
