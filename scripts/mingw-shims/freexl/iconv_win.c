/* iconv (whole-buffer conversions to UTF-8) and a UTF-8 fopen over the
   Windows API, for the MinGW build of the spreadsheet reader library. */
#include <windows.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#include "iconv.h"

/* Only a tag: UTF-16LE input is copied straight into the wide buffer and never passed to
   MultiByteToWideChar. */
#define SMS_UTF16LE_SOURCE 1200u

typedef struct {
  unsigned code_page; /* source code page; 1200 for UTF-16LE */
} sms_converter;

/* Returns 0 for any name it cannot map. "CP" followed by a digit is read as a decimal code page,
   so "CP1252" gives 1252, while "CP0" or "CP70000" gives 0. */
static unsigned code_page_of(const char *name) {
  if (strcmp(name, "UTF-16LE") == 0) return SMS_UTF16LE_SOURCE;
  if (strcmp(name, "ASCII") == 0) return 20127u;
  if (strcmp(name, "MacRoman") == 0) return 10000u;
  if (strncmp(name, "CP", 2) == 0 && name[2] >= '0' && name[2] <= '9') {
    unsigned long cp = strtoul(name + 2, NULL, 10);
    if (cp == 1361ul) return 1361u; /* Johab */
    if (cp > 0ul && cp < 65536ul) return (unsigned)cp;
  }
  return 0u;
}

iconv_t iconv_open(const char *to_code, const char *from_code) {
  unsigned cp;
  sms_converter *c;
  /* Only conversion to UTF-8 is supported. Failures follow the iconv convention of returning
     (iconv_t)-1 and setting errno. */
  if (to_code == NULL || from_code == NULL || strcmp(to_code, "UTF-8") != 0) {
    errno = EINVAL;
    return (iconv_t)-1;
  }
  cp = code_page_of(from_code);
  /* Code pages other than the UTF-16LE tag must also be valid on this system according to
     IsValidCodePage. */
  if (cp == 0u || (cp != SMS_UTF16LE_SOURCE && !IsValidCodePage(cp))) {
    errno = EINVAL;
    return (iconv_t)-1;
  }
  c = (sms_converter *)malloc(sizeof *c);
  if (c == NULL) {
    errno = ENOMEM;
    return (iconv_t)-1;
  }
  c->code_page = cp;
  return c;
}

int iconv_close(iconv_t cd) {
  free(cd);
  return 0;
}

/* Converts all of *in at once; fails (EILSEQ / E2BIG) without partial output
   being reported as success. */
size_t iconv(iconv_t cd, char **in, size_t *in_left, char **out, size_t *out_left) {
  const sms_converter *c = (const sms_converter *)cd;
  wchar_t *wide = NULL;
  int wide_len = 0;
  int utf8_len;
  /* Empty or absent input returns 0 and leaves the output untouched. */
  if (in == NULL || *in == NULL || *in_left == 0) return 0;
  /* This bound keeps the byte and character counts within the int that the Windows conversion
     calls take. */
  if (*in_left > 0x3FFFFFFFu) {
    errno = E2BIG;
    return (size_t)-1;
  }
  if (c->code_page == SMS_UTF16LE_SOURCE) {
    wide_len = (int)(*in_left / 2);
    wide = (wchar_t *)malloc(((size_t)wide_len + 1) * sizeof(wchar_t));
    if (wide == NULL) { errno = ENOMEM; return (size_t)-1; }
    memcpy(wide, *in, (size_t)wide_len * 2);
  } else {
    /* The first call only measures the wide length; the second fills the buffer of that size. */
    wide_len = MultiByteToWideChar(c->code_page, 0, *in, (int)*in_left, NULL, 0);
    if (wide_len <= 0) { errno = EILSEQ; return (size_t)-1; }
    wide = (wchar_t *)malloc(((size_t)wide_len + 1) * sizeof(wchar_t));
    if (wide == NULL) { errno = ENOMEM; return (size_t)-1; }
    MultiByteToWideChar(c->code_page, 0, *in, (int)*in_left, wide, wide_len);
  }
  utf8_len = wide_len == 0 ? 0 : WideCharToMultiByte(CP_UTF8, 0, wide, wide_len, NULL, 0, NULL, NULL);
  if (wide_len != 0 && utf8_len <= 0) { free(wide); errno = EILSEQ; return (size_t)-1; }
  /* When the whole result does not fit, nothing is written and neither the input nor the output
     pointers move. */
  if ((size_t)utf8_len > *out_left) { free(wide); errno = E2BIG; return (size_t)-1; }
  if (utf8_len > 0) WideCharToMultiByte(CP_UTF8, 0, wide, wide_len, *out, utf8_len, NULL, NULL);
  free(wide);
  *in += *in_left;
  *in_left = 0;
  *out += utf8_len;
  *out_left -= (size_t)utf8_len;
  /* On success all input is consumed and the output advances by the UTF-8 length. Returning 0
     reports no irreversible conversions. */
  return 0;
}

FILE *sms_fopen_utf8(const char *path, const char *mode) {
  wchar_t wmode[8];
  wchar_t *wpath;
  int n;
  size_t i;
  FILE *f;
  /* At most 7 mode characters are widened, which leaves room for the terminator in the 8-element
     buffer. */
  for (i = 0; mode[i] != '\0' && i < 7; ++i) wmode[i] = (wchar_t)(unsigned char)mode[i];
  wmode[i] = L'\0';
  /* With -1 the count includes the terminator. MB_ERR_INVALID_CHARS makes invalid UTF-8 fail, and
     that failure is reported as ENOENT. */
  n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, NULL, 0);
  if (n <= 0) { errno = ENOENT; return NULL; }
  wpath = (wchar_t *)malloc((size_t)n * sizeof(wchar_t));
  if (wpath == NULL) { errno = ENOMEM; return NULL; }
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, wpath, n);
  f = _wfopen(wpath, wmode);
  free(wpath);
  return f;
}
