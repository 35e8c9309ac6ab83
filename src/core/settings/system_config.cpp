/*
 * Decides what the settings dialog shows and stores. IntervalItemToSelect maps a stored interval
 * in seconds to a list index. ApplySystemConfig accepts the interval into params first, then
 * checks the proxy, then writes the proxy, modem and booking texts in one config edit, copying
 * them into params only after it.
 */
#include "core/settings/system_config.h"

#include "base/text/decimal.h"
#include "base/text/trim.h"

namespace core::settings {

namespace {

using base::text::TrimBlanks;

// The match is on exact decimal text, so 60 matches "60" but not "060" or "60 ".
int IndexOf(const std::vector<std::u16string>& items, int seconds) {
  const std::u16string text = base::text::Decimal(seconds);
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == text) return static_cast<int>(i);
  return -1;
}

}  // namespace

int IntervalItemToSelect(const std::vector<std::u16string>& items, int storedInterval) {
  // For example, items {"30","60"} and a stored 45 give no match, so the index of "60", 1, is
  // returned; zero or a negative value skips straight to the default.
  const int stored = storedInterval > 0 ? IndexOf(items, storedInterval) : -1;
  return stored >= 0 ? stored : IndexOf(items, kDefaultReceiveInterval);
}

bool IsProxyPort(std::u16string_view text) {
  const std::u16string_view digits = TrimBlanks(text);
  if (!base::text::AllDigits(digits)) return false;
  int port = 0;
  for (char16_t c : digits) {
    port = port * 10 + (c - u'0');
    // Checking at each digit keeps long runs from overflowing, so "70000" fails at its fifth
    // digit, and "0" fails the final test.
    if (port > 65535) return false;
  }
  return port >= 1;
}

TSystemConfigOutcome ApplySystemConfig(const TSystemConfigEntries& entries, TgParams& params,
                                       base::text::TIniFile& config) {
  TSystemConfigOutcome outcome;
  const std::optional<int> interval = base::text::ParseIniInteger(entries.IntervalText);
  // A failed parse returns before anything changes, with IntervalAccepted false.
  if (!interval) return outcome;
  outcome.IntervalAccepted = true;
  // These go into params even when the proxy is refused below.
  params.AutoRecInterval = *interval;
  params.AutoRecSMS = entries.AutoReceive ? 1 : 0;

  if (entries.UseProxy) {
    outcome.ProxyHost = TrimBlanks(entries.ProxyHost);
    outcome.ProxyPort = TrimBlanks(entries.ProxyPort);
    outcome.ProxyUser = TrimBlanks(entries.ProxyUser);
    outcome.ProxyPwd = TrimBlanks(entries.ProxyPwd);
    // A refusal returns before the file is edited, so the file and the remaining params keep their
    // old values.
    if (outcome.ProxyHost.empty() || !IsProxyPort(outcome.ProxyPort)) {
      outcome.Proxy = TProxyChoice::Refused;
      return outcome;
    }
    outcome.Proxy = TProxyChoice::On;
  }
  const std::u16string succ(TrimBlanks(entries.SuccText));
  const std::u16string fail(TrimBlanks(entries.FailText));
  // Trimmed too: the file could not keep blanks at its ends, and the port
  // must read back as the name the main window compares.
  const std::u16string modem(TrimBlanks(entries.ModemCom));
  config.Edit([&](base::text::IniDocument& doc) {
    if (outcome.Proxy == TProxyChoice::On) {
      doc.Write(u"Proxy", u"UseProxy", u"1");
      doc.Write(u"Proxy", u"ProxyIP", outcome.ProxyHost);
      doc.Write(u"Proxy", u"ProxyPort", outcome.ProxyPort);
      doc.Write(u"Proxy", u"ProxyUser", outcome.ProxyUser);
      doc.Write(u"Proxy", u"ProxyPwd", outcome.ProxyPwd);
    } else {
      doc.Write(u"Proxy", u"UseProxy", u"0");
    }
    doc.Write(u"Application", u"ModemCom", modem);
    doc.Write(u"SMS", u"SuccRecMessage", succ);
    doc.Write(u"SMS", u"FailRecMessage", fail);
  });
  // Set after the edit, so a throwing write leaves these params unchanged.
  params.UseProxy = outcome.Proxy == TProxyChoice::On ? 1 : 0;
  params.ModemCom = modem;
  params.SuccRecMessage = succ;
  params.FailRecMessage = fail;
  return outcome;
}

}  // namespace core::settings
