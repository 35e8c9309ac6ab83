/*
 * Holds the global settings record and moves it between memory and the configuration ini file.
 * LoadParams fills it from the file, forces the fixed login values, clamps the batch size and
 * marks the record loaded last. WriteParamsBack refuses a record that was never loaded and
 * otherwise writes the chosen keys in one Edit of the file's document. The id counters are merged
 * with the file rather than overwritten, and whether the password is kept depends on the file's
 * own SaveAccountPwd key.
 */
#include "core/params/params.h"

#include <stdexcept>
#include <string>

#include "base/text/decimal.h"
#include "base/text/encoding.h"
#include "core/log/log_mgr.h"

namespace core {

TgParams gParam;

namespace {

using base::text::IniDocument;

constexpr int kDefaultSendCount = 1000;
constexpr int kMaxSendCount = 10000;

using base::text::Decimal;

// An id counter in the file never moves backwards: ids may have been handed
// out and persisted since the record was loaded.
std::u16string Counter(const IniDocument& doc, std::u16string_view key, int value) {
  // Example: the file holds 12 and memory holds 10, so 12 is written; a missing or non-integer
  // stored value leaves the in-memory value.
  const auto stored = base::text::ParseIniInteger(doc.Read(u"sequence", key).value_or(u""));
  return Decimal(stored && *stored > value ? *stored : value);
}

int ClampSendCount(int count) {
  // 0, which is also what a missing key reads as, becomes 1000; 20000 becomes 10000; -5 stays -5.
  if (count == 0) return kDefaultSendCount;
  return count > kMaxSendCount ? kMaxSendCount : count;  // negative counts stay as they are
}

// One write of the file; throws what the write throws.
void WriteBack(const TgParams& params, base::text::TIniFile& config,
               const std::optional<TMainWindowPlacement>& placement) {
  config.Edit([&](IniDocument& doc) {
    // Read from the document being edited, so the file's own setting decides, whatever the record
    // holds.
    const bool keepPassword = doc.Read(u"Account", u"SaveAccountPwd").value_or(u"") == u"1";
    doc.Write(u"Application", u"AutoRecSMS", Decimal(params.AutoRecSMS));
    doc.Write(u"sequence", u"cgroupsequence", Counter(doc, u"cgroupsequence", params.cgroupsequence));
    doc.Write(u"sequence", u"ptypesequence", Counter(doc, u"ptypesequence", params.ptypesequence));
    doc.Write(u"sequence", u"psmsfoldersequence", Counter(doc, u"psmsfoldersequence", params.psmsfoldersequence));
    doc.Write(u"Account", u"LoginID", params.LoginID);
    doc.Write(u"Account", u"AccountPwd", keepPassword ? params.AccountPwd : std::u16string());
    // Without a placement the window keys are left as the file has them.
    if (placement) {
      doc.Write(u"Application", u"left", Decimal(placement->left));
      doc.Write(u"Application", u"wndtop", Decimal(placement->wndtop));
      doc.Write(u"Application", u"wndwidth", Decimal(placement->wndwidth));
      doc.Write(u"Application", u"wndheight", Decimal(placement->wndheight));
      doc.Write(u"Application", u"pnlRight_width", Decimal(placement->pnlRight_width));
      doc.Write(u"Application", u"windowstate", Decimal(placement->windowstate));
    }
  });
}

}  // namespace

void LoadParams(TgParams& params, const base::text::TIniFile& config, TLogMgr* log) {
  params.cgroupsequence = config.ReadInteger(u"sequence", u"cgroupsequence", 0);
  params.ptypesequence = config.ReadInteger(u"sequence", u"ptypesequence", 0);
  params.psmsfoldersequence = config.ReadInteger(u"sequence", u"psmsfoldersequence", 0);
  params.LoginID = config.ReadString(u"Account", u"LoginID", u"");
  params.AccountPwd = config.ReadString(u"Account", u"AccountPwd", u"");
  params.Version = config.ReadString(u"Application", u"Version", u"");
  params.AutoRecSMS = config.ReadInteger(u"Application", u"AutoRecSMS", 0);
  params.UseProxy = config.ReadInteger(u"Proxy", u"UseProxy", 0);
  params.SuccRecMessage = config.ReadString(u"SMS", u"SuccRecMessage", u"");
  params.FailRecMessage = config.ReadString(u"SMS", u"FailRecMessage", u"");
  params.ChinaMobileList = config.ReadString(u"SMS", u"ChinaMobileList", kDefaultChinaMobileList);
  params.ChinaUnicomList = config.ReadString(u"SMS", u"ChinaUnicomList", kDefaultChinaUnicomList);
  params.ChinaTelecomList = config.ReadString(u"SMS", u"ChinaTelecomList", kDefaultChinaTelecomList);

  // Fixed values, not read from the file, replace whatever the record held; Balance and the length
  // limits are not touched here.
  params.LoginField4 = 1;
  params.LoginFlag = 1;
  params.SmallSendLimit = 5000;
  params.SmallSendCount = 0;
  params.Online = true;

  params.RecPhone = config.ReadInteger(u"Application", u"RecPhone", 0);
  params.SMSEashSendCount = ClampSendCount(config.ReadInteger(u"Application", u"SMSEashSendCount", 0));
  if (log != nullptr) log->WriteLog(1, u"SMS", u"gParam.SMSEashSendCount=" + Decimal(params.SMSEashSendCount));
  // Without the modem in use, ModemCom keeps its previous value.
  if (params.RecPhone == 1) params.ModemCom = config.ReadString(u"Application", u"ModemCom", u"");
  // Set only after every read above, so a load that stops with an exception leaves the record
  // unloaded and never written back.
  params.Loaded = true;
}

bool WriteParamsBack(const TgParams& params, base::text::TIniFile& config,
                     const std::optional<TMainWindowPlacement>& placement, TLogMgr* log) {
  // Logs through the given log rather than gLogMgr; with none given the failure is only rethrown.
  if (!params.Loaded) return false;
  try {
    WriteBack(params, config, placement);
  } catch (const std::runtime_error& e) {
    if (log != nullptr) log->WriteLog(1, u"ini", base::text::FromUtf8(e.what()));
    throw;
  }
  return true;
}

}  // namespace core
