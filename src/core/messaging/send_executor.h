// Carrying out a planned send: every batch with every part of its operator,
// up to three tries each, through a send callback; each outcome is stored as
// it happens (its numbers appended to the outcome's number-list file and its
// row inserted or updated), so a send cut short never loses the record of a
// batch the service accepted. One failing file or row is reported and the
// rest is still stored.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text/datetime.h"
#include "core/messaging/send_plan.h"
#include "core/messaging/send_record.h"

namespace core::messaging {

inline constexpr int kSendTries = 3;

struct TSendCall {
  std::u16string_view Numbers;  // comma-joined full numbers
  std::u16string_view Content;  // the part
  std::u16string_view SchTime;
  std::u16string_view Sequence;
  int Operator = 0;
  int Part = 0;
  int Try = 1;  // 1..3
  int NumberCount = 0;
};

// A result of the send callback: 0 accepted; kTransportFailure when the call
// itself failed (the wrapper's -1); anything else a refusal by the service.
inline constexpr int kTransportFailure = -1;

struct TSendHooks {
  // Required. The wrapper's SendSMS(LoginID, AccountPwd, Numbers, Content, SchTime, Sequence).
  std::function<int(const TSendCall&)> Send;
  // Checked once before anything is written or sent (the wrapper's online
  // check, which shows its notice itself). Missing: online.
  std::function<bool()> CheckOnline;
  // The service's reason for the last failure (the wrapper's GetLastMsg).
  std::function<std::u16string()> LastMessage;
  // The progress window's Stop button: looked at before every call.
  std::function<bool()> StopRequested;
  // Before every call of the service, each try included, and before
  // StopRequested is looked at: the page paints its progress window whole
  // and lets the message loop run, since the call holds the window thread
  // and a Stop clicked meanwhile waits in the queue.
  std::function<void()> BeforeCall;
  // After a part failed all its tries with a transport failure: true goes on,
  // false stops (the rest is recorded as failed). Missing: go on.
  std::function<bool(const TSendCall& lastTry)> AskGoOn;
  // After each batch: numbers done and the total (the page steps its
  // progress bar and lets the message loop run).
  std::function<void(int done, int total)> Progress;
  // Log lines (level, module, text): "starttime:"/"endtime:" of each try.
  std::function<void(int, std::u16string_view, std::u16string_view)> Log;
};

struct TSendContext {
  std::u16string LoginId;
  std::u16string Password;
  std::filesystem::path ListFolder;  // the program directory + "../sendlist/"
  std::function<base::text::TDateTime()> Clock = base::text::NowLocal;
};

struct TSendReport {
  bool Offline = false;  // nothing was sent or written
  bool Stopped = false;  // stopped by the user; the rest was recorded as failed
  std::array<int, kOperatorCount> Totals{};  // numbers handed to the service per operator
  int Failures = 0;        // (batch, part) sends not accepted, untried ones included
  int UntriedNumbers = 0;  // numbers of batches never handed over
  std::u16string LastServiceMessage;
  std::filesystem::path BeforeSendFile;  // empty when it could not be written
  std::vector<std::u16string> StoreErrors;  // files and rows that could not be written

  // "您本次共发送联通号码..." with the totals.
  std::u16string SummaryText() const;
  // The closing notice: the failure warning (with the service's reason) or "发送成功！".
  TNotice FinalNotice() const;
  // Empty when every file and row was stored.
  std::u16string StoreErrorText() const;
};

TSendReport ExecuteSend(const TSendPlan& plan, const TSendContext& context, TSendHooks& hooks,
                        TSendRecordStore& store);

// Writes the whole list (sorted, one per number, as shown) as the
// "beforesend.txt" number-list file. Throws std::runtime_error.
std::filesystem::path WriteBeforeSendFile(const TSendPlan& plan, const std::filesystem::path& folder,
                                          base::text::TDateTime when);

}  // namespace core::messaging
