/*
 * Builds the main form, signs in as the offline account "demo", and opens the message store page
 * through the main form's history action. It also gives tests helpers for raw SQL, for seeding and
 * reading back smssendlist rows, for finding folder nodes by id, and for driving the tree and the
 * page's query cursor. Seed must run before Open for the page's first listing to include the rows.
 * Every helper that uses page_ needs Open to have run first.
 */
#include "store_fixture.h"

#include "base/text/encoding.h"
#include "core/db/data_module.h"
#include "core/params/params.h"

namespace testing_store {

// The form is also stored in the global frmMainForm because the destructor frees it through that
// global. The login id "demo" is the loginid the tests seed and the account the listings are
// expected to show.
StoreTest::StoreTest() {
  main_ = app_->CreateForm<mainwindow::TfrmMainForm>();
  mainwindow::frmMainForm = main_;
  core::gParam.LoginID = u"demo";
  core::gParam.AccountPwd = u"demo123";
  core::gParam.Online = false;
  main_->Show();
}

// Frees whatever form the global points to at teardown.
StoreTest::~StoreTest() { delete mainwindow::frmMainForm; }

void StoreTest::Exec(const std::u16string& sql) { core::db::dmData->conData->ExecuteScript(sql); }

// Prepares one parameterised insert and runs it once per row. sequence is always '' and sendstatus
// is always 1. Binding the values as parameters lets texts with quotes go in unchanged.
void StoreTest::Seed(const std::vector<SeedRow>& rows) {
  auto q = std::make_unique<core::db::TADOQuery>(nullptr);
  q->SetConnection(core::db::dmData->conData);
  q->SetSQL(
      u"insert into smssendlist (loginid,sendlist,sendtext,sendtime,schetime,listcount,committime,sequence,"
      u"smsfolder,sendstatus,smstype,\"read\") values (:l,:s,:t,:st,:sc,:n,:c,'',:f,1,:ty,:r)");
  for (const SeedRow& r : rows) {
    q->ParamByName(u"l").SetAsString(r.loginid);
    q->ParamByName(u"s").SetAsString(r.sendlist);
    q->ParamByName(u"t").SetAsString(r.text);
    // An empty sendtime is stored as NULL rather than as an empty string.
    if (r.sendtime.empty())
      q->ParamByName(u"st").Clear();
    else
      q->ParamByName(u"st").SetAsString(r.sendtime);
    q->ParamByName(u"sc").SetAsString(r.schetime);
    q->ParamByName(u"n").SetAsInteger(r.listcount);
    // committime falls back to sendtime, and it becomes NULL when both are empty. For example, the
    // "no send time" row stores NULL for sendtime and its own committime.
    const std::u16string committed = r.committime.empty() ? r.sendtime : r.committime;
    if (committed.empty())
      q->ParamByName(u"c").Clear();
    else
      q->ParamByName(u"c").SetAsString(committed);
    q->ParamByName(u"f").SetAsInteger(r.folder);
    q->ParamByName(u"ty").SetAsString(r.type);
    q->ParamByName(u"r").SetAsInteger(r.read);
    q->ExecSQL();
  }
}

messaging::TfrmRecSMSHistory* StoreTest::Open() {
  main_->actHistory->Execute();
  page_ = messaging::frmRecSMSHistory;
  return page_;
}

// where is pasted into the SQL as it is, so callers pass fixed fragments such as "smsfolder = 1".
int StoreTest::Count(const std::u16string& where) {
  auto q = std::make_unique<core::db::TADOQuery>(nullptr);
  q->SetConnection(core::db::dmData->conData);
  q->SetSQL(u"select count(*) as n from smssendlist where " + where);
  q->Open();
  return q->FieldByName(u"n").AsInteger();
}

// Sorted by sendtext, so comparisons don't depend on insert order or on the page's newest-first
// order.
std::vector<std::u16string> StoreTest::Texts(const std::u16string& where) {
  auto q = std::make_unique<core::db::TADOQuery>(nullptr);
  q->SetConnection(core::db::dmData->conData);
  q->SetSQL(u"select sendtext from smssendlist where " + where + u" order by sendtext");
  q->Open();
  std::vector<std::u16string> texts;
  for (; !q->Eof(); q->Next()) texts.push_back(q->Fields(0).AsString());
  return texts;
}

// GetNext walks every node depth-first. The root's Data is null and is skipped. It returns nullptr
// once a folder's node is gone, which the delete tests rely on.
ui::TTreeNode* StoreTest::FolderNode(int id) {
  for (ui::TTreeNode* n = page_->tvSMS->Items().GetFirstNode(); n; n = n->GetNext()) {
    const auto* folder = reinterpret_cast<const messaging::TSMSFolder*>(n->Data);
    if (folder && folder->FolderID == id) return n;
  }
  return nullptr;
}

// The click handler is called directly after selecting, as a user's click would do. Tests expect
// this to make the node current and reload the list.
void StoreTest::Choose(ui::TTreeNode* node) {
  page_->tvSMS->SetSelected(node);
  page_->tvSMSClick(page_->tvSMS);
}

// Every row whose text matches any entry is marked by bookmark in the grid's SelectedRows. The
// cursor ends on the first row.
void StoreTest::Mark(const std::vector<std::u16string>& texts) {
  core::db::TADOQuery& q = *page_->qryHistory;
  for (q.First(); !q.Eof(); q.Next())
    for (const auto& t : texts)
      if (q.FieldByName(u"sendtext").AsString() == t) page_->grdHistory->SelectedRows().Select(q.GetBookmark(), true);
  q.First();
}

// Leaves the cursor on the first row with that text, which the page then treats as the current
// row. FAIL only returns from this helper, so the calling test keeps running.
void StoreTest::GoTo(const std::u16string& text) {
  core::db::TADOQuery& q = *page_->qryHistory;
  for (q.First(); !q.Eof(); q.Next())
    if (q.FieldByName(u"sendtext").AsString() == text) return;
  FAIL() << "no row " << base::text::ToUtf8(text);
}

}  // namespace testing_store
