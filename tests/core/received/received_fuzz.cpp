// The record splitter on any text: never throws, and the three fields with
// the commas between them give back the record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/text/encoding.h"
#include "core/received/received_sms.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string record = base::text::FromUtf8(std::string(reinterpret_cast<const char*>(data), size));
  const core::TReceivedSMS sms = core::SplitReceivedRecord(record);
  std::u16string back;
  if (record.find(u',') == std::u16string::npos)
    back = sms.Text;
  else if (record.find(u',', record.find(u',') + 1) == std::u16string::npos)
    back = sms.Sender + u"," + sms.Text;
  else
    back = sms.Sender + u"," + sms.SendTimeText + u"," + sms.Text;
  if (back != record) std::abort();
  if (sms.SendTime.has_value() == !sms.Problem.empty()) std::abort();
  return 0;
}
