#include "core/webinterface/login_reply.h"

#include <string>
#include <vector>

#include "core/webinterface/status_reply.h"
#include "core/webinterface/str_to_int_safe.h"

namespace core {

namespace {

constexpr std::size_t kFieldCount = 8;

// Each field but the last is the text before the next '|'; once no '|' is
// left those fields are empty and the text stays for the last field, which
// takes whatever remains. A short reply's last value is therefore read as
// the last field (the PHS length), not as the field after its predecessor.
std::vector<std::u16string_view> SplitFields(std::u16string_view text) {
  std::vector<std::u16string_view> fields;
  while (fields.size() + 1 < kFieldCount) {
    const std::size_t bar = text.find(u'|');
    if (bar == std::u16string_view::npos) break;
    fields.push_back(text.substr(0, bar));
    text.remove_prefix(bar + 1);
  }
  fields.resize(kFieldCount - 1);
  fields.push_back(text);
  return fields;
}

}  // namespace

TLoginReply ParseLoginPayload(std::u16string_view payload) {
  // The flag and its separator have the shape of a status reply's head.
  const TStatusReply head = DecodeStatusReply(payload);
  TLoginReply r;
  r.Flag = head.Status;
  const std::vector<std::u16string_view> f = SplitFields(head.Payload);
  r.Balance = ParseInt32(f[0]);
  r.SmallCount = StrToIntSafe(f[1]);
  r.SmallLimit = StrToIntSafe(f[2]);
  r.Field4 = StrToIntSafe(f[3]);
  for (std::size_t i = 0; i < r.SMSLengthLimit.size(); ++i) {
    const int length = StrToIntSafe(f[4 + i]);
    if (length > 0) r.SMSLengthLimit[i] = length;
  }
  return r;
}

}  // namespace core
