// Esc pressed for real in each of the program's dialogs that have a way to
// cancel: every one of them goes away cancelled, whichever control holds
// the focus when it opens.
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
#include "messaging/phrases/phrase_picker.h"
#include "shared/routines/input_dialog.h"
#include "support/window/real_keys.h"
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
