// Conversions between the program's UTF-16 text and the byte encodings found
// at its edges: code page 936 (GBK) in files and the database, UTF-8 on the
// wire, and wchar_t for the platform's wide-character interfaces.
#pragma once

#include <string>
#include <string_view>

namespace base::text {

// Code page 936 as Windows maps it, user-defined areas included. A byte that
// is not a character gives '?', and so does a lead byte followed by a byte
// that cannot trail it (below 0x40, 0x7F, 0xFF, or the end); that byte is
// then read again on its own, so a digit after a stray lead byte is kept
// (the platform's converter would swallow it).
std::u16string FromGbk(std::string_view bytes);
// Characters without a code in code page 936 become '?' (no best-fit
// substitutes: a look-alike would silently change stored data).
std::string ToGbk(std::u16string_view text);

// Ill-formed sequences become U+FFFD, one for each maximal ill-formed part.
std::u16string FromUtf8(std::string_view bytes);
// An unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);

// A text file's bytes as text. A file that starts with the UTF-8 byte-order
// mark (EF BB BF) is UTF-8, one that starts with a UTF-16 mark (FF FE little-
// endian, FE FF big-endian) is UTF-16; the mark is not part of the text.
// Anything else is code page 936, the files' default. In UTF-16 an unpaired
// surrogate or a last odd byte becomes U+FFFD.
std::u16string FromTextFile(std::string_view bytes);

// wchar_t is UTF-16 on Windows (identity) and UTF-32 elsewhere; unpaired
// surrogates and values that are no character become U+FFFD.
std::wstring ToWide(std::u16string_view text);
std::u16string FromWide(std::wstring_view text);

}  // namespace base::text
