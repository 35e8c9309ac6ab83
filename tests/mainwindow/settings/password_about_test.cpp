// 口令修改 and 关于... from the main window: the password change against the
// stand-in (what is sent, what is kept where), and the about box's texts and
// picture.
#include "settings_fixture.h"

#include <fstream>

#include "base/text/encoding.h"
#include "base/text/decimal.h"
#include "jpeg_file.h"
#include "support/standin/standin_process.h"
#include "mainwindow/settings/about_box.h"
#include "mainwindow/settings/change_pwd.h"
#include "shared/routines/program_dir.h"
#include "shared/webinterface/web_interface.h"

namespace mainwindow {
namespace {

using settings_test::Click;
using settings_test::ModalStep;
using settings_test::SettingsFixture;

// Each test opens 口令修改 from the main window through Password, then checks the boxes shown, what
// reached the service and where the password is kept.
class ChangePwdTest : public SettingsFixture {
 protected:
  // The ModalStep lives only for this call and its destructor clears the shared state, so Ran is
  // read inside the return expression, before that happens; false means the dialog never came up.
  bool Password(const std::function<void(TfrmChangePwd&)>& step) {
    ModalStep modal([] { return frmChangePwd; }, [&](ui::TCustomForm& f) { step(static_cast<TfrmChangePwd&>(f)); });
    frmMainForm->actPassword->Execute();
    return ModalStep::Ran();
  }
  // Fills the three edits in order; new1 and new2 may differ, which is how the mismatch case is
  // built.
  static void Type(TfrmChangePwd& d, const wchar_t* old, const wchar_t* new1, const wchar_t* new2) {
    d.edtOldPwd->SetText(old);
    d.edtnewpwd->SetText(new1);
    d.edtnewPwd2->SetText(new2);
  }
  // Online is set first so the call is made; the tests read 0 as the service accepting pwd for
  // demo, which shows which password the service holds now.
  int Balance(const wchar_t* pwd) {
    core::gParam.Online = true;
    return shared::gWebInterFace->AccountBalance(L"demo", pwd);
  }
};

TEST_F(ChangePwdTest, TwoDifferentNewPasswordsAreRefusedWithoutACall) {
  TfrmMainForm* form = Create(u"");
  ASSERT_TRUE(form->actPassword->Enabled());
  ASSERT_TRUE(form->N2->Enabled());
  ASSERT_TRUE(Password([&](TfrmChangePwd& d) {
    EXPECT_EQ(d.Caption(), L"口令修改");
    const struct {
      ui::TControl* control;
      const wchar_t* text;
    } captions[] = {{d.lblOldPwd, L"旧口令："}, {d.lblNewPwd, L"新口令："}, {d.lblNewPwd2, L"新口令："},
                    {d.btnOk, L"确定"},         {d.BitBtn2, L"取消"}};
    for (const auto& c : captions) EXPECT_EQ(c.control->Caption(), c.text);
    for (ui::TEdit* edit : {d.edtOldPwd, d.edtnewpwd, d.edtnewPwd2}) EXPECT_EQ(edit->PasswordChar(), L'*');
    EXPECT_TRUE(d.btnOk->Default());
    Type(d, L"demo123", L"abc1", L"abc2");
    Click(*d.btnOk);
    EXPECT_EQ(Boxes(L"警示"), std::vector<std::wstring>{L"两次输入新密码错误！"});
    EXPECT_EQ(d.ModalResult, ui::mrNone) << "the dialog stays";
    // Cancel is what ends the modal loop, since OK left the dialog up; without it the ModalStep
    // watchdog would fail the test after three seconds.
    Click(*d.BitBtn2);
  }));
  EXPECT_EQ(LastRequestLine(), "") << "nothing reached the service";
  EXPECT_EQ(core::gParam.AccountPwd, u"demo123");
  EXPECT_EQ(Balance(L"demo123"), 0) << "the service still has the old password";
}

// With SaveAccountPwd=1 the file's [Account] AccountPwd gets newpw-9; with 0 it is empty, both
// right after the change and after Destroy, while gParam holds the new password either way.
TEST_F(ChangePwdTest, AnAcceptedChangeIsSentFromThenOnAndKeptInTheFileOnlyWhenRemembered) {
  const struct {
    const char16_t* saveChoice;
    const char16_t* storedNow;  // [Account] AccountPwd after the change
  } cases[] = {{u"1", u"newpw-9"}, {u"0", u""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(base::text::ToUtf8(c.saveChoice));
    Create(u"[Account]\r\nLoginID=demo\r\nAccountPwd=demo123\r\nSaveAccountPwd=" + std::u16string(c.saveChoice) +
           u"\r\n");
    ASSERT_TRUE(Password([](TfrmChangePwd& d) {
      Type(d, L"demo123", L"newpw-9", L"newpw-9");
      Click(*d.btnOk);
    }));
    EXPECT_EQ(Boxes(L"信息"), std::vector<std::wstring>{L"密码修改成功，请妥善保管新密码！"});
    EXPECT_TRUE(Boxes(L"警示").empty());
    EXPECT_FALSE(frmChangePwd->Visible());
    EXPECT_EQ(core::gParam.AccountPwd, u"newpw-9") << "later calls send the new password";
    EXPECT_EQ(Key(u"Account", u"AccountPwd"), c.storedNow);
    EXPECT_EQ(Balance(L"newpw-9"), 0);
    EXPECT_NE(Balance(L"demo123"), 0);
    // The write-back at exit keeps the same choice.
    Destroy();
    EXPECT_EQ(Key(u"Account", u"AccountPwd"), c.storedNow);
    // Back to the stand-in's first password for the next case.
    shared::gWebInterFace = std::make_unique<shared::TwebInterFace>(false, shared::TStatusPanelRef{}, config_);
    ASSERT_EQ(shared::gWebInterFace->ChangePwd(L"demo", L"newpw-9", L"demo123"), 0);
    shared::gWebInterFace.reset();
    boxes_.emplace();
  }
}

TEST_F(ChangePwdTest, AWrongOldPasswordWarnsAndChangesNothing) {
  Create(u"[Account]\r\nSaveAccountPwd=1\r\nAccountPwd=demo123\r\n");
  ASSERT_TRUE(Password([&](TfrmChangePwd& d) {
    Type(d, L"not-it", L"x1", L"x1");
    Click(*d.btnOk);
    // Unlike the mismatch case, the request reaches the service and the refusal comes from there.
    EXPECT_NE(StandinBody().find("ChangePwd"), std::string::npos) << "the call was made";
    // A failing ASSERT leaves the step before the Cancel click; ModalStep then sees the fatal
    // failure and cancels the dialog itself.
    ASSERT_EQ(Boxes(L"警示").size(), 1u);
    EXPECT_EQ(Boxes(L"警示")[0], L"密码修改失败，请检查您的旧密码是否输入正确！");
    EXPECT_EQ(d.ModalResult, ui::mrNone);
    Click(*d.BitBtn2);
  }));
  EXPECT_EQ(core::gParam.AccountPwd, u"demo123");
  EXPECT_EQ(Key(u"Account", u"AccountPwd"), u"demo123");
  EXPECT_EQ(Balance(L"demo123"), 0);
}

// The first show types into every edit and cancels; the second must show them empty, and OK with
// all three empty is not refused locally but sent, so the service's refusal box appears.
TEST_F(ChangePwdTest, TheEditsAreEmptyAtEveryShowAndEmptyMatchingPasswordsAreSentAsTheyAre) {
  Create(u"");
  ASSERT_TRUE(Password([](TfrmChangePwd& d) {
    Type(d, L"typed", L"typed", L"typed");
    Click(*d.BitBtn2);
  }));
  ASSERT_TRUE(Password([&](TfrmChangePwd& d) {
    for (ui::TEdit* edit : {d.edtOldPwd, d.edtnewpwd, d.edtnewPwd2}) EXPECT_EQ(edit->Text(), L"");
    Click(*d.btnOk);
    EXPECT_NE(StandinBody().find("ChangePwd"), std::string::npos) << "the service decides";
    EXPECT_EQ(d.ModalResult, ui::mrNone);
    Click(*d.BitBtn2);
  }));
  EXPECT_EQ(Boxes(L"警示"), std::vector<std::wstring>{L"密码修改失败，请检查您的旧密码是否输入正确！"});
  EXPECT_EQ(core::gParam.AccountPwd, u"demo123");
}

TEST_F(ChangePwdTest, AServiceThatCannotBeReachedIsNamedAsTheReason) {
  // The service's address is a port nothing listens on.
  WriteConfig(u"[URL]\r\nsms=http://127.0.0.1:" + base::text::Decimal(testing_standin::UnusedPort()) + u"/\r\n",
              false);
  frmMainForm = app_->CreateForm<TfrmMainForm>();
  ASSERT_TRUE(Password([](TfrmChangePwd& d) {
    Type(d, L"demo123", L"n", L"n");
    Click(*d.btnOk);
    // OK and Cancel in one step: the failed call leaves the dialog up, so Cancel is still needed
    // to end it.
    Click(*d.BitBtn2);
  }));
  ASSERT_EQ(Boxes(L"警示").size(), 1u);
  // rfind(prefix, 0) == 0 tests that the text starts with the refusal, a line break and 无法连接服务器：;
  // what follows is not checked and is printed on failure.
  EXPECT_EQ(Boxes(L"警示")[0].rfind(L"密码修改失败，请检查您的旧密码是否输入正确！\r\n无法连接服务器：", 0), 0u)
      << testing::PrintToString(Boxes(L"警示")[0]);
}

// Each test opens 关于... through the N19 menu item and finds the box among the main form's
// components; about.jpg beside the program is removed after each test.
class AboutBoxTest : public SettingsFixture {
 protected:
  // Scans the main form's components for the first TAboutBox; nullptr when the main form is gone
  // or owns no box, which is how the tests see that a closed box was freed.
  static TAboutBox* Find() {
    if (!frmMainForm) return nullptr;
    for (int i = 0; i < frmMainForm->ComponentCount(); ++i)
      if (auto* box = dynamic_cast<TAboutBox*>(frmMainForm->Components(i))) return box;
    return nullptr;
  }
  bool About(const std::function<void(TAboutBox&)>& step) {
    ModalStep modal([] { return Find(); }, [&](ui::TCustomForm& f) { step(static_cast<TAboutBox&>(f)); });
    frmMainForm->N19->Click();
    return ModalStep::Ran();
  }
  void WriteVersionFile(const std::u16string& text) {
    std::ofstream out(shared::ProgramPath(u"version.dat"), std::ios::binary | std::ios::trunc);
    out << base::text::ToGbk(text);
  }
  // The error_code overload keeps a missing about.jpg from throwing in the destructor.
  ~AboutBoxTest() override {
    std::error_code ignored;
    std::filesystem::remove(shared::ProgramPath(u"about.jpg"), ignored);
  }
};

// An empty [Application] Version gives the caption "V" alone and 2.1.7 gives "V2.1.7": the caption
// is "V" followed by the stored version.
TEST_F(AboutBoxTest, TheBoxShowsTheNameVersionCopyrightAndPhoneAndGoesWhenClosed) {
  const struct {
    const char16_t* version;  // [Application] Version of config.ini
    const wchar_t* shown;
  } cases[] = {{u"", L"V"}, {u"2.1.7", L"V2.1.7"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(base::text::ToUtf8(c.version));
    WriteVersionFile(u"[version]\r\nsoftname=短信通\r\nCopyRight=版权所有 某公司\r\nPhone=010-12345678\r\n");
    TfrmMainForm* form = Create(u"[Application]\r\nVersion=" + std::u16string(c.version) + u"\r\n");
    core::gParam.Online = false;
    form->Show();  // takes the program's name from version.dat
    ASSERT_TRUE(form->N19->Enabled());
    ASSERT_TRUE(About([&](TAboutBox& box) {
      EXPECT_EQ(box.Caption(), L"关于...");
      EXPECT_EQ(box.BorderStyle(), ui::TFormBorderStyle::bsDialog);
      EXPECT_EQ(box.Version->Caption(), c.shown);
      EXPECT_EQ(box.ProductName->Caption(), L"短信通");
      EXPECT_EQ(box.Copyright->Caption(), L"版权所有 某公司");
      EXPECT_EQ(box.Phone->Caption(), L"010-12345678");
      EXPECT_EQ(box.OKButton->Caption(), L"OK");
      EXPECT_TRUE(box.OKButton->Default());
      EXPECT_TRUE(box.ProgramIcon->Stretch);
      EXPECT_FALSE(box.PictureFromFile());
      Click(*box.OKButton);
    }));
    EXPECT_EQ(Find(), nullptr) << "a new box each time, freed after it closed";
    Destroy();
  }
}

TEST_F(AboutBoxTest, WithoutVersionDatTheCopyrightAndPhoneAreEmpty) {
  TfrmMainForm* form = Create(u"");
  (void)form;
  std::filesystem::remove(shared::ProgramPath(u"version.dat"));
  ASSERT_TRUE(About([](TAboutBox& box) {
    EXPECT_EQ(box.Copyright->Caption(), L"");
    EXPECT_EQ(box.Phone->Caption(), L"");
    EXPECT_EQ(box.Version->Caption(), L"V");
    Click(*box.OKButton);
  }));
}

TEST_F(AboutBoxTest, AboutJpgBesideTheProgramIsThePictureAndAnUnreadableOneIsNot) {
  Create(u"");
  // A 40 x 30 picture of (200, 20, 20); the step checks its size and that the middle pixel (20,
  // 15) is still mostly red, with loose bounds because JPEG does not keep exact values.
  settings_test::WriteJpeg(shared::ProgramPath(u"about.jpg"), 40, 30, 200, 20, 20);
  ASSERT_TRUE(About([](TAboutBox& box) {
    EXPECT_TRUE(box.PictureFromFile());
    EXPECT_EQ(box.ProgramIcon->Picture().Width(), 40);
    EXPECT_EQ(box.ProgramIcon->Picture().Height(), 30);
    const COLORREF middle = GetPixel(box.ProgramIcon->Picture().Canvas().Handle(), 20, 15);
    EXPECT_GT(GetRValue(middle), 150);
    EXPECT_LT(GetGValue(middle), 80);
    Click(*box.OKButton);
  }));

  {
    // The inner scope closes the stream, so the bytes are on disk before the next About opens the
    // box.
    std::ofstream broken(shared::ProgramPath(u"about.jpg"), std::ios::binary | std::ios::trunc);
    broken << "not a picture";
  }
  ASSERT_TRUE(About([](TAboutBox& box) {
    EXPECT_FALSE(box.PictureFromFile());
    Click(*box.OKButton);
  }));
  // An unreadable about.jpg raises no message box; the box opens without the file picture and the
  // log names the file.
  EXPECT_TRUE(boxes_->Calls().empty()) << "the box still comes up";
  EXPECT_NE(ReadLogs().find(u"about.jpg"), std::u16string::npos) << "the log says why";
}

}  // namespace
}  // namespace mainwindow
