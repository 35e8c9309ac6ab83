// The settings dialog's decisions: which receive interval it shows, and what
// closing it stores in the settings record and in config.ini.
#pragma once

#include <string>
#include <vector>

#include "base/text/ini_file.h"
#include "core/params/params.h"

namespace core::settings {

// The interval shown while none has been chosen, in seconds.
inline constexpr int kDefaultReceiveInterval = 60;

// The entry of `items` (interval texts in seconds) to select: the stored
// interval's, or the default's when none is stored or it is not offered;
// -1 only when neither is offered.
int IntervalItemToSelect(const std::vector<std::u16string>& items, int storedInterval);

// What the dialog holds when it closes, as typed.
struct TSystemConfigEntries {
  std::u16string IntervalText;
  bool AutoReceive = false;
  bool UseProxy = false;
  std::u16string ProxyHost, ProxyPort, ProxyUser, ProxyPwd;
  std::u16string ModemCom;
  std::u16string SuccText, FailText;
};

enum class TProxyChoice {
  Off,      // no proxy: calls go straight to the service
  On,       // the proxy below
  Refused,  // host or port unusable: warned, and the rest was not stored
};

struct TSystemConfigOutcome {
  // False when the interval text is no whole number: nothing was changed,
  // and the dialog must stay open.
  bool IntervalAccepted = false;
  TProxyChoice Proxy = TProxyChoice::Off;
  // Trimmed, for the service's transport when Proxy is On.
  std::u16string ProxyHost, ProxyPort, ProxyUser, ProxyPwd;
};

// A proxy port as the transport takes it: a whole number from 1 to 65535
// (blanks around it allowed).
bool IsProxyPort(std::u16string_view text);

// Closing the dialog: the receive switch and interval go into params (they
// are never written to the file here). With the proxy ticked, an empty host
// or a port that is not 1..65535 refuses the proxy and stores nothing more.
// Otherwise [Proxy] is written (with the proxy unticked only UseProxy = 0,
// the stored host, port, user and password stay), then the modem port
// and the two booking texts, trimmed,, into params and config.ini, in
// one write of the file. Throws what a failed write throws.
TSystemConfigOutcome ApplySystemConfig(const TSystemConfigEntries& entries, TgParams& params,
                                       base::text::TIniFile& config);

}  // namespace core::settings
