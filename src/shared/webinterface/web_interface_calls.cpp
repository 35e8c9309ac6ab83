// The operations that are one service call each.
#include "shared/webinterface/call_support.h"
#include "shared/webinterface/web_interface.h"

namespace shared {

// Must run inside a catch block, since FailureMessage rethrows the current exception to read it.
void TwebInterFace::CallFailed() {
  FOutcome = TCallOutcome::Failed;
  // Never the message of an earlier call: a failure after a success must
  // not read "成功".
  FMsg = FailureMessage();
}

template <class Result, class Call>
Result TwebInterFace::Guarded(Result failure, Call&& call) {
  // Reset first so that an Offline or Failed outcome from the previous call does not outlast a
  // successful one.
  FOutcome = TCallOutcome::Done;
  // GuardedCall shows the hourglass. After any exception it runs CallFailed inside its catch block
  // and returns failure.
  return GuardedCall(std::move(failure), std::forward<Call>(call), [this] { CallFailed(); });
}

bool TwebInterFace::Refused(Online online) {
  // Unchecked operations are never refused; Checked ones go through CheckOnline, which sets and
  // shows the offline text.
  if (online == Online::Unchecked || CheckOnline()) return false;
  FOutcome = TCallOutcome::Offline;
  return true;
}

int TwebInterFace::StatusCall(Online online, const std::function<std::wstring()>& call) {
  // A refusal sends nothing and returns -1, with outcome Offline and the offline text as the last
  // message.
  if (Refused(online)) return -1;
  FOutcome = TCallOutcome::Done;
  try {
    std::wstring reply;
    {
      // The hourglass covers only the service call, not the decoding or the balance update that
      // may follow.
      const ui::TCursorScope busy;
      reply = call();
    }
    // Inside the try, so an exception from decoding or the balance update also ends as a failure
    // with -1.
    return DecodeStatus(reply);
  } catch (...) {
    CallFailed();
    return -1;
  }
}

core::ArrayOfString TwebInterFace::ListCall(const std::function<core::ArrayOfString()>& call) {
  // Refusal and failure both return this one-element list; LastOutcome says which one happened.
  const core::ArrayOfString failed{L""};
  // Every list operation checks for online.
  if (Refused(Online::Checked)) return failed;
  return Guarded(failed, call);
}

std::wstring TwebInterFace::TextCall(Online online, const std::function<std::wstring()>& call) {
  // Refusal and failure both give the empty text, the same as an empty answer; LastOutcome tells
  // them apart.
  if (Refused(online)) return {};
  return Guarded(std::wstring(), call);
}

// AccountBalance and ChargeSubAccount have no online check: offline the call
// still goes out, and a success then only shows the offline text when it
// comes to the balance.
int TwebInterFace::AccountBalance(const std::wstring& User, const std::wstring& Pwd) {
  // Decoded like every status reply; a success with a number updates the balance.
  return StatusCall(Online::Unchecked, [&] { return FService->AccountBalance(User, Pwd); });
}

int TwebInterFace::ChargeSubAccount(const std::wstring& User, const std::wstring& Pwd,
                                    const std::wstring& AccountName, const std::wstring& ChargeCount) {
  return StatusCall(Online::Unchecked,
                    [&] { return FService->ChargeSubAccount(User, Pwd, AccountName, ChargeCount); });
}

int TwebInterFace::CreateSubAccount(const std::wstring& User, const std::wstring& Pwd,
                                    const std::wstring& AccountName, const std::wstring& AccountPwd,
                                    const std::wstring& AccountType, const std::wstring& AccountBalance,
                                    const std::wstring& Address, const std::wstring& Phone) {
  // Checked: while offline nothing is sent and -1 is returned.
  return StatusCall(Online::Checked, [&] {
    return FService->CreateSubAccount(User, Pwd, AccountName, AccountPwd, AccountType, AccountBalance, Address,
                                      Phone);
  });
}

int TwebInterFace::DeleteSubAccount(const std::wstring& User, const std::wstring& Pwd,
                                    const std::wstring& AccountName) {
  return StatusCall(Online::Checked, [&] { return FService->DeleteSubAccount(User, Pwd, AccountName); });
}

int TwebInterFace::PauseSubAccount(const std::wstring& User, const std::wstring& Pwd,
                                   const std::wstring& AccountName) {
  return StatusCall(Online::Checked, [&] { return FService->PauseSubAccount(User, Pwd, AccountName); });
}

int TwebInterFace::RestartSubAccount(const std::wstring& User, const std::wstring& Pwd,
                                     const std::wstring& AccountName) {
  return StatusCall(Online::Checked, [&] { return FService->RestartSubAccount(User, Pwd, AccountName); });
}

int TwebInterFace::ChangePwd(const std::wstring& User, const std::wstring& OldPwd, const std::wstring& NewPwd) {
  // No online check and no status decoding: the service's integer comes back as is, and FMsg
  // changes only on failure.
  return Guarded(-1, [&] { return static_cast<int>(FService->ChangePwd(User, OldPwd, NewPwd)); });
}

int TwebInterFace::ChangeSubAccountPwd(const std::wstring& user, const std::wstring& pwd,
                                       const std::wstring& AccountName, const std::wstring& newPwd) {
  // Works like ChangePwd: no online check, the service's integer as is, and -1 after any
  // exception.
  return Guarded(-1, [&] {
    return static_cast<int>(FService->ChangeSubAccountPwd(user, pwd, AccountName, newPwd));
  });
}

core::ArrayOfString TwebInterFace::SubAccount(const std::wstring& user, const std::wstring& pwd) {
  return ListCall([&] { return FService->SubAccount(user, pwd); });
}

core::ArrayOfString TwebInterFace::RecvSMS(const std::wstring& User, const std::wstring& Pwd,
                                           const std::function<bool(std::string_view)>& tap) {
  // The tap lives on the shared transport node, so it has to be removed before any other call uses
  // the node.
  core::THTTPReqResp& node = FRIO->HTTPWebNode();
  struct Untap {
    core::THTTPReqResp& node;
    // Runs on every exit, including an offline refusal or an exception, so no later call feeds the
    // tap.
    ~Untap() { node.ReplyTap = nullptr; }
  } untap{node};
  // Installed before ListCall's online check; the guard above removes it again even when the call
  // is refused.
  node.ReplyTap = tap;
  return ListCall([&] { return FService->RecvSMS(User, Pwd); });
}

core::ArrayOfString TwebInterFace::GetMobileGroups(const std::wstring& usr, const std::wstring& pwd) {
  return ListCall([&] { return FService->GetMobileGroups(usr, pwd); });
}

core::ArrayOfString TwebInterFace::GetMobiles(const std::wstring& usr, const std::wstring& pwd,
                                        const std::wstring& groupId, std::int32_t count) {
  return ListCall([&] { return FService->GetMobiles(usr, pwd, groupId, count); });
}

std::wstring TwebInterFace::GetNewVersion(const std::wstring& CurrVersion) {
  // Checked, while GetSupportContact below is not; an empty result here may also mean there is no
  // newer version.
  return TextCall(Online::Checked, [&] { return FService->GetNewVersion(CurrVersion); });
}

std::wstring TwebInterFace::GetSupportContact(const std::wstring& usr, const std::wstring& pwd) {
  // Unchecked: the request goes out even while offline.
  return TextCall(Online::Unchecked, [&] { return FService->GetSupportContact(usr, pwd); });
}

}  // namespace shared
