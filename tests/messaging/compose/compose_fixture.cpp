#include "compose_fixture.h"


#include "core/db/data_module.h"
#include "core/db/query.h"
#include "core/params/params.h"
#include "mainwindow/main_form.h"
#include "support/pages/signed_in_main_form.h"

namespace compose_test {

ComposeFixture::ComposeFixture(std::vector<std::wstring> standinArgs)
    : ProgramFolderTest(std::move(standinArgs)) {
  testing_pages::ShowMainFormSignedIn(*app_);
  page_ = messaging::frmSendSMS;
}

ComposeFixture::~ComposeFixture() { delete mainwindow::frmMainForm; }

std::vector<std::string> ComposeFixture::SentBatches() const {
  const std::string log = standin_.RequestLogText();
  std::vector<std::string> batches;
  const std::string open = "<MobileNum", close = "</MobileNum>";
  // Each search resumes after the previous closing tag, so a log with "<MobileNum>1,2</MobileNum>"
  // and then "<MobileNum x>3</MobileNum>" yields "1,2" and "3".
  for (std::size_t at = log.find(open); at != std::string::npos; at = log.find(open, at)) {
    const std::size_t start = log.find('>', at) + 1;
    const std::size_t end = log.find(close, start);
    // If '>' is not found, npos + 1 wraps to 0, so an unfinished tag ends the scan.
    if (start == 0 || end == std::string::npos) break;
    batches.push_back(log.substr(start, end - start));
    at = end;
  }
  return batches;
}

std::vector<std::u16string> ComposeFixture::Rows() const {
  core::db::TADOQuery q(nullptr);
  q.SetConnection(core::db::dmData->conData);
  // Ordering by the 编号 column fixes the row order that tests compare against.
  q.SetSQL(u"select smsfolder, listcount, sendlist from smssendlist order by \"编号\"");
  q.Open();
  std::vector<std::u16string> rows;
  for (q.First(); !q.Eof(); q.Next())
    rows.push_back(q.Fields(0).AsString() + u"|" + q.Fields(1).AsString() + u"|" + q.Fields(2).AsString());
  q.Close();
  return rows;
}

std::vector<std::wstring> ComposeFixture::Shown() const {
  std::vector<std::wstring> shown;
  for (int i = 0; i < page_->lstMobileList->Count(); ++i) shown.push_back(page_->lstMobileList->Item(i));
  return shown;
}

}  // namespace compose_test

namespace compose_test {
HWND ComposeFixture::mainwindow_handle() const { return mainwindow::frmMainForm->Handle(); }
}  // namespace compose_test
