// Text the address book reads from outside: the view list file, view names
// typed by the user, group token strings of imported rows and the three
// range fields. Nothing may crash, and what is accepted must hold its rules.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/addressbook/group_tokens.h"
#include "core/addressbook/number_range_input.h"
#include "core/addressbook/view_names.h"

using namespace core::addressbook;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));

  for (const std::u16string& name : ParseViewList(text)) {
    if (NewViewNameProblem(name, {}).empty() && !IsPlainFileName(name)) std::abort();
  }
  const int id = size > 0 ? data[0] % 20 : 3;
  const bool member = HasGroupToken(text, id);
  if (HasGroupToken(RemoveGroupToken(text, id), id)) std::abort();
  const std::u16string moved = MoveGroupToken(text, id, id + 1);
  if (member && (HasGroupToken(moved, id) || !HasGroupToken(moved, id + 1))) std::abort();
  if (!member && moved != text) std::abort();
  const std::u16string copied = CopyGroupToken(text, id);
  if (!HasGroupToken(copied, id)) std::abort();

  const std::size_t a = text.find(u'\n');
  const std::size_t b = a == std::u16string::npos ? a : text.find(u'\n', a + 1);
  if (b != std::u16string::npos) {
    const TNumberRangeInput r = CheckNumberRange(text.substr(0, a), text.substr(a + 1, b - a - 1), text.substr(b + 1), 1000000);
    if (r.Error.empty() && (r.Count < 1 || r.Count > 1000000)) std::abort();
  }
  return 0;
}
