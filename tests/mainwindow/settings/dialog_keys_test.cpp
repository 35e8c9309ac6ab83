// Keys pressed for real in the program's dialogs: Esc sends every one that
// has a way to cancel away cancelled, whichever control holds the focus; each
// opens on its first input, also when it is shown again after the focus was
// left on another control; Enter takes the action the user came for.
#include "settings_fixture.h"

#include <functional>
#include <memory>

#include "addressbook/add_group_import.h"
#include "addressbook/compose_roads.h"
#include "addressbook/create_number.h"
#include "addressbook/new_customer.h"
#include "addressbook/user_def_field.h"
#include "mainwindow/accounts/create_sub_account.h"
#include "mainwindow/call_history_query.h"
#include "messaging/compose/mobile_lib_select.h"
#include "addressbook/address_manage.h"
#include "mainwindow/settings/system_config.h"
#include "messaging/phrases/phrase_manage.h"
#include "messaging/phrases/phrase_picker.h"
#include "shared/importdlg/address_import.h"
#include "shared/routines/input_dialog.h"
#include "support/window/real_keys.h"
#include "base/text/wide.h"
#include "core/db/data_module.h"
#include "ui/application.h"

namespace mainwindow {
namespace {

using settings_test::ModalStep;
using settings_test::SettingsFixture;

// Shows a dialog of class T modally; true when it ended cancelled.
template <class T>
bool Cancelled() {
  std::unique_ptr<T> dialog(ui::CreateForm<T>(nullptr));
  return dialog->ShowModal() == ui::mrCancel;
}

using DialogKeysTest = SettingsFixture;

// The modal dialog in front, whichever it is.
ui::TCustomForm* ModalInFront() {
  ui::TCustomForm* f = ui::Screen->ActiveForm();
  return f && f->Modal() ? f : nullptr;
}

TEST_F(DialogKeysTest, EscCancelsEveryDialogWithACancelButton) {
  Create(u"[Application]\r\nRecPhone=1\r\n");
  boxes_.emplace();
  struct Case {
    const char* name;
    std::function<bool()> run;  // true when the dialog ended cancelled
  } cases[] = {
      {"新增短语", [] { return shared::InputText(L"新增短语", L"请输入新增短语内容：", L"原文", 70).empty(); }},
      {"编辑短语", [] { return shared::InputText(L"编辑短语", L"请在下面编辑短语内容：", L"原文", 70).empty(); }},
      {"添加新联系人", &Cancelled<addressbook::TfrmNewcustomer>},
      {"短语选择", [] { return !messaging::PickPhrase().has_value(); }},
      {"联系人选择", [] { return addressbook::PickContacts().empty(); }},
      {"号码段", &Cancelled<addressbook::TfrmCreateNumber>},
      {"自定义字段", &Cancelled<addressbook::TfrmUserDefField>},
      {"按组导入", &Cancelled<addressbook::TfrmAddGroupImport>},
      {"号码库选择", &Cancelled<messaging::TfrmsmsMobileLibSelect>},
      {"来电查询", &Cancelled<TfrmCallHistoryQuery>},
      {"创建子帐户", &Cancelled<TfrmCreatesubAccount>},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModalStep esc(ModalInFront, [](ui::TCustomForm&) { testing_window::RealKey(VK_ESCAPE); });
    EXPECT_TRUE(c.run());
    EXPECT_TRUE(ModalStep::Ran());
  }
}

// The last control of a dialog in tab order (its closing buttons sit last).
ui::TWinControl* LastControl(ui::TCustomForm& f) { return f.FindNextControl(nullptr, false, true); }

std::string NameOf(const ui::TWinControl* c) {
  return c ? base::text::Utf8FromWide(c->Name()) : std::string("nothing");
}

// The control that holds the keyboard focus.
ui::TWinControl* FocusedControl() { return dynamic_cast<ui::TWinControl*>(ui::FindControl(GetFocus())); }

TEST_F(DialogKeysTest, EachDialogOpensOnItsFirstInputAlsoWhenShownAgainAndEnterTakesItsAction) {
  // The dialogs open over the main window, as in the program.
  Create(u"[Application]\r\nRecPhone=0\r\n")->Show();
  testing_window::PumpFor(200);
  boxes_.emplace();
  // A group with its contacts and a phrase type with its phrase, chosen when
  // the pickers open (the last of each).
  core::db::dmData->conData->ExecuteScript(
      u"insert into customergroup values (907, '客户');"
      u"insert into customer (customergroupid, name, mobile) values ('(907)', '甲', '13800000001');"
      u"insert into phrasetype (phrasetypeID, phrasetypeName) values (907, '会议通知');"
      u"insert into phrase (phrasetypeID, phrasetext) values (907, '明天上午九点开会');");
  std::unique_ptr<addressbook::TfrmNewcustomer> contact(ui::CreateForm<addressbook::TfrmNewcustomer>(nullptr));
  std::unique_ptr<addressbook::TfrmUserDefField> fields(ui::CreateForm<addressbook::TfrmUserDefField>(nullptr));
  std::unique_ptr<addressbook::TfrmCreateNumber> range(ui::CreateForm<addressbook::TfrmCreateNumber>(nullptr));
  using Keys = std::function<void()>;
  const auto press = [](WORD key) { return [key] { testing_window::RealKey(key); }; };
  struct Case {
    const char* name;
    std::function<ui::TCustomForm*()> dialog;
    std::function<int()> open;  // shows the dialog modally, its modal result
    std::function<ui::TWinControl*()> firstInput;
    Keys enter;                   // the keys pressed from the first input
    int result;                   // the modal result they end the dialog with
    std::function<void()> check;  // what else they did
  } cases[] = {
      {"选择短语", [] { return messaging::frmPhrasePicker; }, [] { return messaging::PhrasePicker().ShowModal(); },
       [] { return messaging::frmPhrasePicker->trePhraseType; }, press(VK_RETURN), ui::mrOk,
       [] { EXPECT_EQ(messaging::frmPhrasePicker->CurrentPhrase(), L"明天上午九点开会"); }},
      {"通讯录导入", [] { return addressbook::frmAddressPicker; },
       [] {
         addressbook::AddressPicker().SelectMode = 0;
         return addressbook::AddressPicker().ShowModal();
       },
       [] { return addressbook::frmAddressPicker->treAddressGroup; }, press(VK_RETURN), ui::mrOk,
       [] { EXPECT_EQ(addressbook::frmAddressPicker->SelectMode, 1) << "the chosen group's contacts, all of them"; }},
      {"通讯录导入, in the rows", [] { return addressbook::frmAddressPicker; },
       [] {
         addressbook::AddressPicker().SelectMode = 0;
         return addressbook::AddressPicker().ShowModal();
       },
       [] { return addressbook::frmAddressPicker->treAddressGroup; },
       [] {
         addressbook::frmAddressPicker->grdAddress->SetFocus();
         testing_window::RealKey(VK_RETURN);
       },
       ui::mrOk, [] { EXPECT_EQ(addressbook::frmAddressPicker->SelectMode, 2) << "the selected contacts"; }},
      {"添加新联系人", [&] { return contact.get(); }, [&] { return contact->ShowModal(); },
       [&] { return contact->edtName; },
       [&] {
         // Enter moves on to the next input; Esc closes.
         testing_window::RealKey(VK_RETURN);
         EXPECT_TRUE(contact->edtMobile->Focused()) << "Enter went to " << NameOf(FocusedControl());
         testing_window::RealKey(VK_ESCAPE);
       },
       ui::mrCancel, [] {}},
      {"自定义字段设置", [&] { return fields.get(); }, [&] { return fields->ShowModal(); },
       [&] { return fields->CheckBoxes[0]; }, press(VK_RETURN), ui::mrOk, [] {}},
      {"按号段生成号码", [&] { return range.get(); }, [&] { return range->ShowModal(); },
       [&] { return range->edtStart; },
       [&] {
         // Enter moves from start to end to tails; in the tails it generates.
         testing_window::RealType(L"1380013");
         testing_window::RealKey(VK_RETURN);
         EXPECT_TRUE(range->edtEnd->Focused()) << "Enter went to " << NameOf(FocusedControl());
         testing_window::RealType(L"1380014");
         testing_window::RealKey(VK_RETURN);
         EXPECT_TRUE(range->edtEndOf->Focused()) << "Enter went to " << NameOf(FocusedControl());
         testing_window::RealType(L"5");
         testing_window::RealKey(VK_RETURN);
       },
       ui::mrOk,
       [&] {
         EXPECT_EQ(range->StartNum, L"1380013");
         EXPECT_EQ(range->EndNum, L"1380014");
         EXPECT_EQ(range->Tails, L"5");
       }},
      {"系统设置", [] { return frmSystemConfig; },
       [] {
         int result = ui::mrNone;
         frmMainForm->N16->Click();  // made on first use, shown modally
         if (frmSystemConfig) result = frmSystemConfig->ModalResult;
         return result;
       },
       [] { return frmSystemConfig->chkAutoRec; }, press(VK_RETURN), ui::mrOk, [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Shown a first time, on its first input, and left with the focus on
    // its last control.
    {
      ModalStep leave(c.dialog, [&](ui::TCustomForm& f) {
        testing_window::PumpFor(100);
        EXPECT_TRUE(c.firstInput()->Focused()) << "at the first showing the focus is on " << NameOf(FocusedControl());
        if (ui::TWinControl* last = LastControl(f)) last->SetFocus();
        testing_window::PumpFor(50);
        f.ModalResult = ui::mrCancel;
      });
      c.open();
      ASSERT_TRUE(ModalStep::Ran());
    }
    // And again: it opens on its first input, where the keys do their work.
    bool onFirstInput = false;
    ModalStep keys(c.dialog, [&](ui::TCustomForm& f) {
      testing_window::PumpFor(100);
      onFirstInput = c.firstInput()->Focused();
      EXPECT_TRUE(onFirstInput) << "the focus is on " << NameOf(FocusedControl());
      if (!onFirstInput) {
        f.ModalResult = ui::mrCancel;  // the keys would land elsewhere
        return;
      }
      c.enter();
    });
    const int result = c.open();
    ASSERT_TRUE(ModalStep::Ran());
    if (!onFirstInput) continue;
    EXPECT_EQ(result, c.result);
    c.check();
  }
}

// The import dialog stays up when an import ends: 关闭 (or Esc, or Enter)
// puts it away. While the import runs it stays.
TEST_F(DialogKeysTest, TheFinishedImportDialogClosesOnEscAndOnEnter) {
  Create(u"");
  boxes_.emplace();
  shared::TfrmAddressImport* dialog = shared::AddressImportDialog(frmMainForm);
  for (WORD key : {VK_ESCAPE, VK_RETURN}) {
    SCOPED_TRACE(key == VK_ESCAPE ? "Esc" : "Enter");
    dialog->BeginImport(3);
    testing_window::PumpFor(100);
    testing_window::RealKey(key);
    EXPECT_TRUE(IsWindowVisible(dialog->Handle())) << "the import still runs";
    for (int row = 1; row <= 3; ++row) dialog->RowDone(row, 3);
    dialog->EndImport(3, 3, false);
    testing_window::PumpFor(100);
    testing_window::RealKey(key);
    EXPECT_FALSE(IsWindowVisible(dialog->Handle())) << "the finished dialog is put away";
  }
}

// A phrase is sent as an SMS: Tab in its text moves on to 确定 instead of
// typing a tab, and Enter there takes the phrase as typed.
TEST_F(DialogKeysTest, TabInThePhraseTextMovesOnAndEnterTakesThePhrase) {
  Create(u"");
  ModalStep type(ModalInFront, [](ui::TCustomForm&) {
    testing_window::RealType(L"今晚七点");
    testing_window::RealKey(VK_TAB);
    testing_window::RealKey(VK_RETURN);
  });
  EXPECT_EQ(shared::InputText(L"新增短语", L"请输入新增短语内容：", L"", 70), L"今晚七点");
  EXPECT_TRUE(ModalStep::Ran());
}

}  // namespace
}  // namespace mainwindow
