#include "core/webinterface/status_reply.h"

#include "core/webinterface/str_to_int_safe.h"

namespace core {

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

TStatusReply DecodeStatusReply(std::u16string_view reply) {
  TStatusReply r;
  if (reply.empty()) return r;
  r.Status = StrToIntSafe(reply.substr(0, 1));
  // The separator is one character whatever it is; a character outside the
  // basic plane is two code units and is skipped whole, so the payload never
  // starts with half of it.
  std::size_t start = 1;
  if (start < reply.size()) {
    start += (IsHighSurrogate(reply[start]) && start + 1 < reply.size() && IsLowSurrogate(reply[start + 1])) ? 2 : 1;
  }
  if (start < reply.size()) r.Payload = reply.substr(start);
  return r;
}

std::optional<int> BalanceOf(std::u16string_view payload) { return ParseInt32(payload); }

}  // namespace core
