// The compose page's own settings in config.ini: the message mode and page
// marks read when the page shows and written when it goes, and the signature
// edited through its button.
#include "support/program/program_folder.h"  // winsock2 before windows.h

#include <gtest/gtest.h>
#include <windows.h>

#include <iterator>
#include <optional>
#include <string>

#include "core/params/ini_routines.h"
#include "core/params/params.h"
#include "mainwindow/main_form.h"
#include "messaging/send_sms.h"
#include "ui/seams/input_query.h"

namespace compose_test {
namespace {

class ComposeSettingsTest : public testing_program::ProgramFolderTest {
 protected:
  ~ComposeSettingsTest() override { Close(); }
  // The main window made and shown with [SMS] holding these lines.
  messaging::TfrmSendSMS* Open(const std::u16string& smsLines) {
    WriteConfig(u"[SMS]\r\n" + smsLines);
    mainwindow::frmMainForm = app_->CreateForm<mainwindow::TfrmMainForm>();
    core::gParam.LoginID = u"demo";
    core::gParam.Online = false;
    core::gParam.SMSLengthLimit = {70, 70, 70, 56};
    mainwindow::frmMainForm->Show();
    return messaging::frmSendSMS;
  }
  void Close() {
    delete mainwindow::frmMainForm;
    mainwindow::frmMainForm = nullptr;
  }
  std::u16string Sms(std::u16string_view key) const { return core::IniReadString(config_, u"SMS", key); }
};

TEST_F(ComposeSettingsTest, ModeAndPageMarksAreReadWhenThePageShows) {
  // Booleans: "0" and "False" false, any other integer and "True" true; the
  // page-mark box follows the file only in multi mode.
  const struct {
    const char16_t* lines;
    bool single, pageMarks;
  } cases[] = {
      {u"LimitSingle=0\r\nUsePage=-1\r\n", false, true},
      {u"LimitSingle=0\r\nUsePage=0\r\n", false, false},
      {u"LimitSingle=False\r\nUsePage=True\r\n", false, true},
      {u"LimitSingle=0\r\nUsePage=5\r\n", false, true},
      {u"LimitSingle=-1\r\nUsePage=-1\r\n", true, false},
      {u"LimitSingle=True\r\nUsePage=-1\r\n", true, false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const std::string what = "case " + std::to_string(i);
    messaging::TfrmSendSMS* page = Open(c.lines);
    ASSERT_NE(page, nullptr) << what;
    EXPECT_EQ(page->rbtnSingle->Checked(), c.single) << what;
    EXPECT_EQ(page->rbtnMuilt->Checked(), !c.single) << what;
    EXPECT_EQ(page->chkUePage->Checked(), c.pageMarks) << what;
    // Multi mode offers the preview and the page marks; single mode does not.
    EXPECT_EQ(page->chkUePage->Enabled(), !c.single) << what;
    EXPECT_EQ(page->btnPreviewContent->Enabled(), !c.single) << what;
    Close();
  }
}

TEST_F(ComposeSettingsTest, ModeAndPageMarksAreWrittenWhenThePageGoes) {
  const struct {
    bool single, pageMarks;
    const char16_t* limitSingle;
    const char16_t* usePage;
  } cases[] = {
      {false, true, u"0", u"-1"},
      {true, false, u"-1", u"0"},
      {false, false, u"0", u"0"},
  };
  for (const auto& c : cases) {
    messaging::TfrmSendSMS* page = Open(c.single ? u"LimitSingle=0\r\nUsePage=-1\r\n" : u"LimitSingle=-1\r\nUsePage=0\r\n");
    ASSERT_NE(page, nullptr);
    (c.single ? page->rbtnSingle : page->rbtnMuilt)->SetChecked(true);
    page->chkUePage->SetChecked(c.pageMarks);
    Close();
    EXPECT_EQ(Sms(u"LimitSingle"), c.limitSingle) << c.single << c.pageMarks;
    EXPECT_EQ(Sms(u"UsePage"), c.usePage) << c.single << c.pageMarks;
  }
}

TEST_F(ComposeSettingsTest, EditingTheSignatureRecountsItsLength) {
  messaging::TfrmSendSMS* page = Open(u"SMSSIGN=【店】\r\nUseSMSSIGN=-1\r\n");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->lblSign->Caption(), L"【店】");
  EXPECT_EQ(page->SignLength, 3);
  {
    ui::TAskTextScript answers({std::wstring(L"【会员中心】")});
    page->btnInputSignClick(page->btnInputSign);
    ASSERT_EQ(answers.Calls().size(), 1u);
    EXPECT_EQ(answers.Calls()[0].Caption, L"修改短信签名");
    EXPECT_EQ(answers.Calls()[0].Prompt, L"请输入签名");
    EXPECT_EQ(answers.Calls()[0].Default, L"【店】");
  }
  EXPECT_EQ(page->lblSign->Caption(), L"【会员中心】");
  EXPECT_EQ(page->SignLength, 6);
  EXPECT_EQ(Sms(u"SMSSIGN"), u"【会员中心】");
  // The length label counts the new signature against the single limit.
  page->rbtnSingle->SetChecked(true);
  page->memContent->SetText(std::wstring(10, L'字'));
  page->memContentChange(page->memContent);
  EXPECT_EQ(page->lblLength->Caption(),
            L"当前短信长度：10个字；您还可以输入：54个字。包括签名在内，总长度为:70个字");
  {
    // Cancelled: the signature and its length stay.
    ui::TAskTextScript answers({std::nullopt});
    page->btnInputSignClick(page->btnInputSign);
  }
  EXPECT_EQ(page->SignLength, 6);
  // Switched off, editing it keeps the length at 0.
  page->chkSign->SetChecked(false);
  EXPECT_EQ(page->SignLength, 0);
  {
    ui::TAskTextScript answers({std::wstring(L"【很长的一个签名】")});
    page->btnInputSignClick(page->btnInputSign);
  }
  EXPECT_EQ(page->SignLength, 0);
  page->chkSign->SetChecked(true);
  EXPECT_EQ(page->SignLength, 9);
}

}  // namespace
}  // namespace compose_test
