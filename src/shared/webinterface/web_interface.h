// TwebInterFace: the program's only road to the SMS service. Every call
// refuses to run while the program is offline (where the operation says
// so), shows the hourglass while it waits, and turns any failure into -1,
// an empty text or a list of one empty element, so callers only test
// results and show GetLastMsg: every failure leaves its own reason there. Status replies ("d,payload") are decoded
// here and a successful one updates the messages left in the settings
// record and on the status bar.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/webservice/http_rio.h"
#include "core/webservice/sms_web_service.h"

namespace ui {
class TCustomStatusBar;
}

namespace shared {

// The text shown (caption "信息") when an operation is refused offline.
inline constexpr wchar_t kOfflineText[] =
    L"你目前服务处于离线状态，无法和服务器进行信息交互。如果您需要和服务器进行信息交互，\r\n"
    L"请先点击“系统”菜单，“连接服务器”功能菜单。";
inline constexpr wchar_t kSuccessText[] = L"成功";
// The last message of a call that failed, followed by the reason: no reply
// came back (no connection, time-out, connection dropped), or the service
// answered with an error (an HTTP status, a SOAP Fault, an unreadable reply).
inline constexpr wchar_t kConnectFailedText[] = L"无法连接服务器：";
inline constexpr wchar_t kServiceFailedText[] = L"服务器返回错误：";
// The connection was made and the reply had begun when it broke off.
inline constexpr wchar_t kReplyBrokenText[] = L"与服务器的连接中断：";

// How the last operation that calls the service ended.
enum class TCallOutcome {
  Done,     // the service answered (its status may still be a refusal)
  Offline,  // refused offline: nothing was sent
  Failed,   // the call failed; GetLastMsg says why
};

// The status-bar panel that shows the messages left (not owned).
struct TStatusPanelRef {
  ui::TCustomStatusBar* Bar = nullptr;
  int Index = 3;
};

class TwebInterFace {
 public:
  // The endpoint is [URL] sms of configFile (empty: the built-in one). The
  // transport is made here unless one is handed in.
  TwebInterFace(bool UseWSDL, TStatusPanelRef StatusPanel, const std::filesystem::path& configFile,
                std::shared_ptr<core::THTTPRIO> rio = nullptr);
  TwebInterFace(const TwebInterFace&) = delete;
  TwebInterFace& operator=(const TwebInterFace&) = delete;

  // Status operations: the reply's status digit (0 success), -1 on failure.
  int AccountBalance(const std::wstring& User, const std::wstring& Pwd);
  int ChargeSubAccount(const std::wstring& User, const std::wstring& Pwd, const std::wstring& AccountName,
                       const std::wstring& ChargeCount);
  int CreateSubAccount(const std::wstring& User, const std::wstring& Pwd, const std::wstring& AccountName,
                       const std::wstring& AccountPwd, const std::wstring& AccountType,
                       const std::wstring& AccountBalance, const std::wstring& Address, const std::wstring& Phone);
  int DeleteSubAccount(const std::wstring& User, const std::wstring& Pwd, const std::wstring& AccountName);
  int PauseSubAccount(const std::wstring& User, const std::wstring& Pwd, const std::wstring& AccountName);
  int RestartSubAccount(const std::wstring& User, const std::wstring& Pwd, const std::wstring& AccountName);

  // The service's own integer (0 done), -1 on failure.
  int ChangePwd(const std::wstring& User, const std::wstring& OldPwd, const std::wstring& NewPwd);
  int ChangeSubAccountPwd(const std::wstring& user, const std::wstring& pwd, const std::wstring& AccountName,
                          const std::wstring& newPwd);

  // Lists exactly as sent (element 0 is a header); one empty element on failure.
  core::ArrayOfString SubAccount(const std::wstring& user, const std::wstring& pwd);
  // RecvSMS hands the reply's body to `tap` as the transport reads it (see
  // THTTPReqResp::ReplyTap): a body the tap kept is not decoded here, and the
  // list is then empty.
  core::ArrayOfString RecvSMS(const std::wstring& User, const std::wstring& Pwd,
                              const std::function<bool(std::string_view)>& tap = {});
  core::ArrayOfString GetMobileGroups(const std::wstring& usr, const std::wstring& pwd);
  core::ArrayOfString GetMobiles(const std::wstring& usr, const std::wstring& pwd, const std::wstring& groupId,
                           std::int32_t count);

  // Texts; empty on failure (and, for GetNewVersion, when there is no newer version).
  std::wstring GetNewVersion(const std::wstring& CurrVersion);
  std::wstring GetSupportContact(const std::wstring& usr, const std::wstring& pwd);

  // On success also fills the balance, gParam.LoginField4 and the message
  // lengths of gParam.SMSLengthLimit; the out values change only then.
  int Login(const std::wstring& User, const std::wstring& Pwd, const std::wstring& CardAddress, int& Flag,
            int& SmallLimit, int& SmallCount);
  int SendSMS(const std::wstring& User, const std::wstring& Pwd, const std::wstring& MobileNum,
              const std::wstring& Content, const std::wstring& SchTime, const std::wstring& Sequence);

  // The last message: "成功", the service's text, the offline text, or why
  // the last call failed.
  std::wstring GetLastMsg() const { return FMsg; }
  // Tells a failed call from an answer that holds nothing (an empty list,
  // an empty text), which the results alone cannot.
  TCallOutcome LastOutcome() const { return FOutcome; }
  void UpdateBalance(int N);
  void SetProxy(const std::wstring& Host, const std::wstring& Port, const std::wstring& User,
                const std::wstring& Pwd);
  // Calls go straight to the service again (the system's own settings).
  void ClearProxy();
  static int StrToIntSafe(const std::wstring& S);
  // True while online; otherwise sets and shows the offline text.
  bool CheckOnline();

  // Records one accepted single-number message in the sent folder of the
  // shared database. Database errors reach the caller.
  void PostSingleSMS(const std::wstring& LoginId, const std::wstring& SendList, const std::wstring& SendText,
                     const std::wstring& SchTime, const std::wstring& Sequence);

  std::uint8_t GetCarrier(const std::wstring& Number) const;
  bool IsValidPhoneNumber(const std::wstring& Number) const;

 private:
  enum class Online { Checked, Unchecked };
  // True when the operation must not run offline and the program is offline
  // (the offline text is then set and shown).
  bool Refused(Online online);
  int StatusCall(Online online, const std::function<std::wstring()>& call);
  core::ArrayOfString ListCall(const std::function<core::ArrayOfString()>& call);
  std::wstring TextCall(Online online, const std::function<std::wstring()>& call);
  int DecodeStatus(const std::wstring& reply);
  void ShowOfflineNotice();
  // Inside a catch block: the call failed; its reason becomes the last message.
  void CallFailed();
  template <class Result, class Call>
  Result Guarded(Result failure, Call&& call);

  std::shared_ptr<core::SmsWebService> FService;
  std::wstring FMsg;
  int FCode = -1;  // the number of the last successful status reply
  std::shared_ptr<core::THTTPRIO> FRIO;
  TStatusPanelRef FStatusPanel;
  TCallOutcome FOutcome = TCallOutcome::Done;
  // Set while the offline box is up: a timer firing inside its modal loop
  // is refused without a second box.
  bool FOfflineNoticeShowing = false;
};

// The program's one wrapper: made by the main window's creation handler
// after the log writer, freed by its destroy handler; null before and after.
extern std::unique_ptr<TwebInterFace> gWebInterFace;

}  // namespace shared
