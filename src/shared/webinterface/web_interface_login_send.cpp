// The two logged operations, Login and SendSMS, and the local record of a
// single sent message.
#include "base/text/wide.h"
#include "core/db/connection.h"
#include "core/db/db_error.h"
#include "core/params/params.h"
#include "shared/routines/database_guard.h"
#include "shared/webinterface/call_support.h"
#include "core/webinterface/login_reply.h"
#include "core/webinterface/single_sms_record.h"
#include "core/webinterface/status_reply.h"
#include "shared/webinterface/web_interface.h"
#include "base/text/encoding.h"

namespace shared {

using base::text::FromWide;
using base::text::ToWide;

namespace {

// What the log shows instead of a password: the same for every password,
// so not even its length is written down.
constexpr char16_t kMaskedPassword[] = u"******";

}  // namespace

int TwebInterFace::Login(const std::wstring& User, const std::wstring& Pwd, const std::wstring& CardAddress,
                         int& Flag, int& SmallLimit, int& SmallCount) {
  if (Refused(Online::Checked)) return -1;
  FOutcome = TCallOutcome::Done;
  try {
    std::wstring reply;
    {
      const ui::TCursorScope busy;
      WrapperLog(u"Login", u"start");
      reply = FService->Login(User, Pwd, CardAddress);
      WrapperLog(u"Login", reply);
    }
    const core::TStatusReply status = core::DecodeStatusReply(FromWide(reply));
    if (status.Status != 0) {
      FMsg = ToWide(status.Payload);
      return status.Status;
    }
    FMsg = kSuccessText;
    const core::TLoginReply login = core::ParseLoginPayload(status.Payload);
    Flag = login.Flag;
    if (login.Balance) {
      FCode = *login.Balance;
      UpdateBalance(*login.Balance);
    }
    SmallCount = login.SmallCount;
    SmallLimit = login.SmallLimit;
    core::gParam.LoginField4 = login.Field4;
    core::gParam.SMSLengthLimit = login.SMSLengthLimit;
    return 0;
  } catch (...) {
    WrapperLog(u"Login", CurrentExceptionText());
    // The login dialog shows this: the reason, never the last call's "成功".
    CallFailed();
    return -1;
  }
}

int TwebInterFace::SendSMS(const std::wstring& User, const std::wstring& Pwd, const std::wstring& MobileNum,
                           const std::wstring& Content, const std::wstring& SchTime, const std::wstring& Sequence) {
  // Written before the online check: the send road's trace shows every
  // attempt, also those refused offline.
  WrapperLog(u"webInterface SendSMS", Sequence);
  if (Refused(Online::Checked)) return -1;
  FOutcome = TCallOutcome::Done;
  try {
    std::wstring reply;
    {
      const ui::TCursorScope busy;
      const std::u16string gap = u"  ";
      WrapperLog(u"SendSMS", FromWide(User) + gap + kMaskedPassword + gap + FromWide(MobileNum) + gap +
                                 FromWide(Content) + gap + FromWide(SchTime) + gap + FromWide(Sequence));
      reply = FService->SendSMS(User, Pwd, MobileNum, Content, SchTime, Sequence);
      WrapperLog(u"webInterface SendSMS Result", reply);
    }
    return DecodeStatus(reply);
  } catch (...) {
    WrapperLog(u"webInterface SendSMS Result exception", CurrentExceptionText());
    // The send road asks whether to go on with this reason in the question.
    CallFailed();
    return -1;
  }
}

void TwebInterFace::PostSingleSMS(const std::wstring& LoginId, const std::wstring& SendList,
                                  const std::wstring& SendText, const std::wstring& SchTime,
                                  const std::wstring& Sequence) {
  core::db::TADOConnection* const database = Database();
  if (!database) throw core::db::EDatabaseError(base::text::Utf8FromWide(DatabaseUnavailableText()));
  const core::TSingleSMS sms{FromWide(LoginId), FromWide(SendList), FromWide(SendText), FromWide(SchTime),
                       FromWide(Sequence)};
  // One moment for both time columns, so the row's send and commit times agree.
  const base::text::TDateTime now = base::text::NowLocal();
  WrapperLog(u"PostSingleSMS", core::SingleSMSLogText(sms, now));
  core::InsertSingleSMS(*database, sms, now);
}

}  // namespace shared
