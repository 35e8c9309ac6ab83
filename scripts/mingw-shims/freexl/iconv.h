/* The part of iconv that the spreadsheet reader library uses (conversion of
   a whole buffer from a Windows code page or UTF-16LE to UTF-8), over the
   Windows code-page functions. MinGW has no iconv of its own. */
#ifndef SMS_SHIM_ICONV_H
#define SMS_SHIM_ICONV_H
#include <stddef.h>

typedef void *iconv_t;

iconv_t iconv_open(const char *to_code, const char *from_code);
size_t iconv(iconv_t cd, char **in, size_t *in_left, char **out, size_t *out_left);
int iconv_close(iconv_t cd);

#endif
