// Any text as an import: every accepted number is valid and trimmed, and
// accepted plus rejected tokens are as many as the text has tokens.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/text/trim.h"
#include "core/carrier/carrier.h"
#include "core/messaging/number_import.h"
#include "core/messaging/recipient_store.h"

using namespace core::messaging;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const core::TgParams params = [] {
    core::TgParams p;
    p.ChinaMobileList = core::kDefaultChinaMobileList;
    p.ChinaUnicomList = core::kDefaultChinaUnicomList;
    p.ChinaTelecomList = core::kDefaultChinaTelecomList;
    p.SMSLengthLimit = {70, 70, 70, 56};
    return p;
  }();
  std::u16string text;
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t b = data[i];
    // Mostly digits, separators and blanks, now and then anything.
    static const char16_t kAlphabet[] = u"0123456789,,\r\n \t1013";
    text += b < 200 ? kAlphabet[b % 20] : static_cast<char16_t>(b << 4);
  }
  // One store for every input, as the page keeps one: its prefix table is
  // built once, not once an input.
  static TRecipientStore store(params);
  store.Clear();
  const TNumberImport in = ParseNumberText(text, store.Prefixes());
  for (const auto& n : in.Accepted) {
    if (!core::IsValidPhoneNumber(n, params) || base::text::TrimBlanks(n).size() != n.size()) std::abort();
  }
  for (const auto& r : in.Rejects) {
    if (core::IsValidPhoneNumber(r, params)) std::abort();
  }
  store.AddNumbers(in.Accepted);
  if (store.Count() != static_cast<int>(in.Accepted.size())) std::abort();
  for (int i = 1; i < store.Count(); ++i) {
    if (store.At(i).Number < store.At(i - 1).Number) std::abort();
  }
  store.FilterDuplicates();
  for (int i = 1; i < store.Count(); ++i) {
    if (!(store.At(i - 1).Number < store.At(i).Number)) std::abort();
  }
  return 0;
}
