// What closing the settings dialog stores: the receive interval it shows
// first, the proxy's checks, and which keys reach params and config.ini.
#include "core/settings/system_config.h"

#include <gtest/gtest.h>

#include "config_file.h"

namespace core::settings {
namespace {

using settings_test::ConfigFile;

// The dialog's drop-down list of intervals.
const std::vector<std::u16string> kOffered = {u"10", u"15", u"30", u"60", u"120", u"300", u"600", u"900"};

// IntervalItemToSelect returns the index of the offered item to preselect: the stored interval's
// item when it is offered, and otherwise the "60" item. A stored value of 0 or below means none
// was stored.
TEST(ReceiveInterval, TheStoredIntervalIsPreselectedAndSixtySecondsWhenNoneIsStored) {
  const struct {
    int stored;
    const char16_t* shown;
  } cases[] = {
      {0, u"60"},    // after start-up nothing has been chosen
      {-3, u"60"},
      {900, u"900"}, {10, u"10"}, {120, u"120"},
      {45, u"60"},   // not offered: the list could not show it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // The ASSERT stops the test before a -1 index is used to read kOffered.
    const int index = IntervalItemToSelect(kOffered, c.stored);
    ASSERT_GE(index, 0);
    EXPECT_EQ(kOffered[static_cast<size_t>(index)], c.shown);
  }
  // With neither 0 nor 60 among the items, there is nothing to select and -1 comes back.
  EXPECT_EQ(IntervalItemToSelect({u"10", u"15"}, 0), -1) << "neither the stored nor the default offered";
}

// A port is trimmed text made only of ASCII digits with a value from 1 to 65535. Leading zeros are
// allowed. A sign, an exponent or full-width digits are refused, and so is a number too large for
// any integer type, which must not wrap into range.
TEST(ProxyPort, OnlyAWholeNumberFromOneTo65535IsAPort) {
  const struct {
    const char16_t* text;
    bool port;
  } cases[] = {
      {u"1", true},       {u"8080", true},   {u"65535", true}, {u" 3128 ", true}, {u"08080", true},
      {u"0", false},      {u"65536", false}, {u"", false},     {u"  ", false},    {u"80a", false},
      {u"-1", false},     {u"+80", false},   {u"1e3", false},  {u"99999999999999999999", false},
      {u"\uFF18\uFF10", false},  // full-width digits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(base::text::ToUtf8(c.text));
    EXPECT_EQ(IsProxyPort(c.text), c.port);
  }
}

// The file and params start out agreeing: proxy on with a stored host and login, modem COM3, the
// old booking texts and a 60-second interval. The entries repeat the interval and modem, so each
// test changes only what it checks.
class ApplyTest : public ::testing::Test {
 protected:
  ApplyTest() {
    config_.Write(
        u"[Proxy]\r\nUseProxy=1\r\nProxyIP=10.1.1.1\r\nProxyPort=3128\r\nProxyUser=old\r\nProxyPwd=oldpw\r\n"
        u"[Application]\r\nModemCom=COM3\r\nAutoRecSMS=0\r\n"
        u"[SMS]\r\nSuccRecMessage=旧的成功\r\nFailRecMessage=旧的未订\r\n");
    params_.UseProxy = 1;
    params_.ModemCom = u"COM3";
    params_.SuccRecMessage = u"旧的成功";
    params_.FailRecMessage = u"旧的未订";
    params_.AutoRecInterval = 60;
    entries_.IntervalText = u"60";
    entries_.ModemCom = u"COM3";
  }
  // ApplySystemConfig reads the dialog entries, updates params and writes config.ini through the
  // ConfigFile's TIniFile.
  TSystemConfigOutcome Apply() { return ApplySystemConfig(entries_, params_, config_.Ini()); }

  ConfigFile config_;
  TgParams params_;
  TSystemConfigEntries entries_;
};

TEST_F(ApplyTest, TheChosenIntervalAndSwitchReachParamsButNotTheFile) {
  entries_.IntervalText = u"900";
  entries_.AutoReceive = true;
  const TSystemConfigOutcome outcome = Apply();
  EXPECT_TRUE(outcome.IntervalAccepted);
  EXPECT_EQ(params_.AutoRecInterval, 900);
  EXPECT_EQ(params_.AutoRecSMS, 1);
  // The file keeps AutoRecSMS=0 even though params now hold 1.
  EXPECT_EQ(config_.Key(u"Application", u"AutoRecSMS"), u"0") << "the main window writes it at exit";
  // The optional is empty: AutoRecInterval was never written to the file.
  EXPECT_FALSE(config_.Key(u"Application", u"AutoRecInterval"));

  entries_.AutoReceive = false;
  Apply();
  EXPECT_EQ(params_.AutoRecSMS, 0);
}

// Unticking writes only UseProxy=0; the typed host and port are ignored, even the valid port "1".
TEST_F(ApplyTest, UntickingTheProxyWritesUseProxyZeroAndKeepsTheStoredHost) {
  entries_.UseProxy = false;
  entries_.ProxyHost = u"typed.but.unused";
  entries_.ProxyPort = u"1";
  const TSystemConfigOutcome outcome = Apply();
  EXPECT_EQ(outcome.Proxy, TProxyChoice::Off);
  EXPECT_EQ(params_.UseProxy, 0);
  EXPECT_EQ(config_.Key(u"Proxy", u"UseProxy"), u"0");
  EXPECT_EQ(config_.Key(u"Proxy", u"ProxyIP"), u"10.1.1.1");
  EXPECT_EQ(config_.Key(u"Proxy", u"ProxyPort"), u"3128");
  EXPECT_EQ(config_.Key(u"Proxy", u"ProxyUser"), u"old");
  EXPECT_EQ(config_.Key(u"Proxy", u"ProxyPwd"), u"oldpw");
}

// Every proxy entry is stored trimmed at both ends, with inner spaces kept, as "p w" shows. The
// outcome carries the same trimmed values.
TEST_F(ApplyTest, ATickedProxyIsStoredTrimmedWithTheModemAndBookingTexts) {
  entries_.UseProxy = true;
  entries_.ProxyHost = u"  proxy.local ";
  entries_.ProxyPort = u" 8080";
  entries_.ProxyUser = u" 用户 ";
  entries_.ProxyPwd = u"p w ";
  entries_.ModemCom = u" COM4 ";
  entries_.SuccText = u"  您已预订成功，\r\n欢迎光临！\r\n";
  entries_.FailText = u"\r\n抱歉未能接听您的来电。 ";
  const TSystemConfigOutcome outcome = Apply();
  EXPECT_EQ(outcome.Proxy, TProxyChoice::On);
  EXPECT_EQ(outcome.ProxyHost, u"proxy.local");
  EXPECT_EQ(outcome.ProxyPort, u"8080");
  EXPECT_EQ(outcome.ProxyUser, u"用户");
  EXPECT_EQ(outcome.ProxyPwd, u"p w");
  EXPECT_EQ(params_.UseProxy, 1);
  EXPECT_EQ(config_.Key(u"Proxy", u"UseProxy"), u"1");
  EXPECT_EQ(config_.Key(u"Proxy", u"ProxyIP"), u"proxy.local");
  EXPECT_EQ(config_.Key(u"Proxy", u"ProxyPort"), u"8080");
  EXPECT_EQ(config_.Key(u"Proxy", u"ProxyUser"), u"用户");
  EXPECT_EQ(config_.Key(u"Proxy", u"ProxyPwd"), u"p w");
  // Trimmed: what the file keeps is what the program compares; the texts'
  // inner line break stays.
  EXPECT_EQ(config_.Key(u"Application", u"ModemCom"), u"COM4");
  EXPECT_EQ(params_.ModemCom, u"COM4");
  // Trimming also removes a leading or trailing line break, but the break inside the text stays.
  EXPECT_EQ(config_.Key(u"SMS", u"SuccRecMessage"), u"您已预订成功，\r\n欢迎光临！");
  EXPECT_EQ(params_.SuccRecMessage, u"您已预订成功，\r\n欢迎光临！");
  EXPECT_EQ(config_.Key(u"SMS", u"FailRecMessage"), u"抱歉未能接听您的来电。");
  EXPECT_EQ(params_.FailRecMessage, u"抱歉未能接听您的来电。");
}

// A ticked proxy is refused when the host is empty or blank, or when the port fails IsProxyPort.
TEST_F(ApplyTest, AProxyWithoutHostOrUsablePortIsRefusedAndNothingElseIsStored) {
  const struct {
    const char16_t* host;
    const char16_t* port;
  } cases[] = {
      {u"", u"8080"}, {u"   ", u"8080"}, {u"proxy.local", u""}, {u"proxy.local", u"0"},
      {u"proxy.local", u"65536"}, {u"proxy.local", u"http"}, {u"proxy.local", u"-80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(base::text::ToUtf8(std::u16string(c.host) + u" : " + c.port));
    // A byte-for-byte snapshot is taken on each pass, and the file must be identical after Apply.
    const std::string before = config_.Bytes();
    entries_.UseProxy = true;
    entries_.ProxyHost = c.host;
    entries_.ProxyPort = c.port;
    entries_.ModemCom = u"COM9";
    entries_.SuccText = u"新的成功";
    entries_.IntervalText = u"300";
    entries_.AutoReceive = true;
    const TSystemConfigOutcome outcome = Apply();
    EXPECT_EQ(outcome.Proxy, TProxyChoice::Refused);
    EXPECT_EQ(config_.Bytes(), before) << "the file is untouched";
    // The modem and booking texts are not applied either, since they are stored only with an
    // accepted proxy choice.
    EXPECT_EQ(params_.ModemCom, u"COM3");
    EXPECT_EQ(params_.SuccRecMessage, u"旧的成功");
    // A refusal does not switch the proxy off: UseProxy keeps its earlier 1.
    EXPECT_EQ(params_.UseProxy, 1);
    // The receive settings come first and are applied all the same.
    EXPECT_EQ(params_.AutoRecInterval, 300);
    // The interval and switch go to params before the proxy is checked, so 300 and 1 stick even
    // though the proxy is refused.
    EXPECT_EQ(params_.AutoRecSMS, 1);
  }
}

// When the interval text is no whole number, Apply stops before anything is stored. The interval,
// the switch, the modem and the file all stay as they were; "6O" ends in a letter O.
TEST_F(ApplyTest, AnIntervalThatIsNoWholeNumberChangesNothing) {
  for (const char16_t* text : {u"", u"abc", u"6O", u"1.5"}) {
    SCOPED_TRACE(base::text::ToUtf8(text));
    const std::string before = config_.Bytes();
    entries_.IntervalText = text;
    entries_.AutoReceive = true;
    entries_.ModemCom = u"COM9";
    EXPECT_FALSE(Apply().IntervalAccepted);
    EXPECT_EQ(params_.AutoRecInterval, 60);
    EXPECT_EQ(params_.AutoRecSMS, 0);
    EXPECT_EQ(params_.ModemCom, u"COM3");
    EXPECT_EQ(config_.Bytes(), before);
  }
}

}  // namespace
}  // namespace core::settings
