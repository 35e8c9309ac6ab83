// TgParams: the login state and settings every window reads, in the one
// global record gParam, with its loading from and writing back to the
// configuration file "../ini/config.ini".
#pragma once

#include <array>
#include <optional>
#include <string>

#include "base/text/ini_file.h"

namespace core {

class TLogMgr;

struct TgParams {
  int cgroupsequence = 0;      // next address-book group id
  int ptypesequence = 0;       // next phrase-type id
  std::u16string LoginID;
  std::u16string AccountPwd;   // plain text
  double Balance = 0;          // messages the account can still send
  int LoginFlag = 0;
  int SmallSendCount = 0;      // small sends still allowed
  int SmallSendLimit = 0;      // recipients up to which a send counts as small
  std::u16string Version;
  // Characters per single message by operator: 0 China Unicom, 1 China Mobile,
  // 2 China Telecom, 3 fixed line/PHS.
  std::array<int, 4> SMSLengthLimit{};
  bool Online = false;         // the web service may be called
  int LoginField4 = 0;
  int UseProxy = 0;
  int psmsfoldersequence = 0;  // next message-folder id
  int AutoRecInterval = 0;     // seconds; never stored in the file
  int AutoRecSMS = 0;
  int RecPhone = 0;            // 1: caller-ID modem in use
  std::u16string ModemCom;
  std::u16string SuccRecMessage;
  std::u16string FailRecMessage;
  int SMSEashSendCount = 0;    // numbers per send call
  std::u16string ChinaMobileList;
  std::u16string ChinaUnicomList;
  std::u16string ChinaTelecomList;

  // Set by LoadParams: a record that was never loaded is never written back,
  // so a start-up that failed early leaves the file as it was.
  bool Loaded = false;
};

extern TgParams gParam;

inline constexpr char16_t kConfigFile[] = u"../ini/config.ini";
inline constexpr char16_t kDefaultChinaMobileList[] = u"134,135,136,137,138,139,150,151,152,157,158,159,187,188,147";
inline constexpr char16_t kDefaultChinaUnicomList[] = u"130,131,132,155,156,185,186";
inline constexpr char16_t kDefaultChinaTelecomList[] = u"180,189,133,153";

// Fills params from the configuration file as the main window's creation
// does: the settings, the fixed login defaults, the clamped batch size (logged
// at level 1 through log when given) and, with the modem in use, its port.
void LoadParams(TgParams& params, const base::text::TIniFile& config, TLogMgr* log);

// The main window's placement, written back at exit beside the settings.
struct TMainWindowPlacement {
  int left = 0, wndtop = 0, wndwidth = 0, wndheight = 0;
  int pnlRight_width = 0;
  int windowstate = 0;  // ordinal of the window state
};

// The write-back at exit, in one write of the file: [Application] AutoRecSMS,
// the three [sequence] counters (never below the file's own value),
// [Account] LoginID and AccountPwd, then the
// placement when given. The password is kept only when [Account]
// SaveAccountPwd is "1"; otherwise the key is written empty. Does nothing and
// returns false when params were never loaded. A write that fails (the file
// cannot be written, or is there but cannot be read) leaves the file as it
// was, is logged at level 1 through log when given, and throws
// std::runtime_error.
bool WriteParamsBack(const TgParams& params, base::text::TIniFile& config,
                     const std::optional<TMainWindowPlacement>& placement, TLogMgr* log = nullptr);

}  // namespace core
