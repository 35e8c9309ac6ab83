#include "excel_sms_fixture.h"

#include "core/db/data_module.h"
#include "core/db/query.h"
#include "core/params/params.h"
#include "mainwindow/main_form.h"
#include "support/db/first_value.h"
#include "support/pages/signed_in_main_form.h"

namespace excelsms_test {

ExcelSmsFixture::ExcelSmsFixture() {
  // The page global is read only after the signed-in main form is shown. The row inserted next is
  // the one kUnknownRow gives in Rows() form, with an empty schetime.
  testing_pages::ShowMainFormSignedIn(*app_);
  page_ = messaging::frmExcelSMS;
  Exec(u"insert into smssendlist (loginid,sendlist,sendtext,sendtime,schetime,listcount,committime,\"sequence\","
       u"smsfolder,sendstatus,smstype) values ('demo','13900000077','结果未知的一批','2026-03-04 05:00:00','',1,"
       u"'2026-03-04 05:00:01','2026030405000000001',4,0,'结果未知')");
}

// Only the main form is deleted here; page_ is not deleted separately.
ExcelSmsFixture::~ExcelSmsFixture() { delete mainwindow::frmMainForm; }

std::wstring ExcelSmsFixture::Fixture(const char* name) {
  return (std::filesystem::path(SMS_TEST_DATA_DIR) / name).wstring();
}

void ExcelSmsFixture::Import(const std::wstring& file) {
  // The answer is queued before the click, so the open dialog that btnDelete raises finds the file
  // already chosen.
  files_.Answer(file);
  page_->btnDelete->Click();
}

void ExcelSmsFixture::Exec(const std::u16string& sql) {
  // The text runs as given, with no parameters, so callers quote any values inside the SQL
  // themselves.
  core::db::TADOQuery q(nullptr);
  q.SetConnection(core::db::dmData->conData);
  q.SetSQL(sql);
  q.ExecSQL();
}

void ExcelSmsFixture::AddWaiting(const std::u16string& loginId, const std::u16string& number,
                                 const std::u16string& text) {
  core::db::TADOQuery q(nullptr);
  q.SetConnection(core::db::dmData->conData);
  // Sendtime, sequence and schetime stay unset, so such a row reads "number|4|0||" in Rows().
  q.SetSQL(u"insert into smssendlist (loginid, sendlist, sendtext, listcount, sendstatus, smsfolder) "
           u"values (:l, :n, :t, 1, 0, 4)");
  q.ParamByName(u"l").SetAsString(loginId);
  q.ParamByName(u"n").SetAsString(number);
  q.ParamByName(u"t").SetAsString(text);
  q.ExecSQL();
}

Texts ExcelSmsFixture::Listed() const {
  Texts numbers;
  core::db::TADOQuery& q = *page_->qryExcelSMS;
  // An inactive query gives an empty list instead of reading fields.
  if (!q.Active()) return numbers;
  for (int row = 0; row < q.DisplayRowCount(); ++row)
    numbers.push_back(q.DisplayText(row, q.FieldByName(u"sendlist").Index()));
  return numbers;
}

Texts ExcelSmsFixture::Rows() const {
  return testing_db::RowTexts(core::db::dmData->conData,
                              u"select sendlist, smsfolder, sendstatus, \"sequence\", schetime from smssendlist order by \"编号\"");
}

std::vector<std::string> ExcelSmsFixture::SentValues(const std::string& element) const {
  const std::string log = standin_.RequestLogText();
  std::vector<std::string> values;
  const std::string open = "<" + element, close = "</" + element + ">";
  // Finds each opening tag in the raw log and takes the text up to the next closing tag. For
  // example, "<Content>a</Content><Content/>" yields {"a", ""}. A tag with no '>' or no closing
  // tag ends the scan.
  for (std::size_t at = log.find(open); at != std::string::npos; at = log.find(open, at)) {
    const std::size_t tagEnd = log.find('>', at);
    if (tagEnd == std::string::npos) break;
    if (log[tagEnd - 1] == '/') {  // an empty element written as <X/>
      values.emplace_back();
      at = tagEnd;
      continue;
    }
    const std::size_t end = log.find(close, tagEnd);
    if (end == std::string::npos) break;
    values.push_back(log.substr(tagEnd + 1, end - tagEnd - 1));
    at = end;
  }
  return values;
}

std::vector<std::wstring> ExcelSmsFixture::BoxTexts() const {
  std::vector<std::wstring> texts;
  // The box texts, in the order the boxes appeared.
  for (const auto& call : boxes_->Calls()) texts.push_back(call.Text);
  return texts;
}

}  // namespace excelsms_test
