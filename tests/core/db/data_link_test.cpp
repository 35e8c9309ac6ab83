// What a control bound through a data source hears, and row access by index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/db/data_source.h"
#include "core/db/db_error.h"
#include "db_fixture.h"

namespace {

using dbtest::DbTest;

// Records each notification as a short word. `Take` returns the list and clears it, so each step
// checks only its own events.
class RecordingLink : public core::db::TDataLink {
 public:
  std::vector<std::string> events;
  void ActiveChanged() override { events.push_back("active"); }
  void LayoutChanged() override { events.push_back("layout"); }
  void DataSetChanged() override { events.push_back("data"); }
  void DataSetScrolled() override { events.push_back("scroll"); }
  void RecordChanged(core::db::TField* f) override {
    // `f` is non-null when one field changed and null when the whole row was refreshed.
    events.push_back("record:" + std::string(f ? "field" : "row"));
  }
  void StateChanged() override { events.push_back("state"); }
  std::vector<std::string> Take() { return std::exchange(events, {}); }
};

using Events = std::vector<std::string>;

TEST_F(DbTest, LinksHearOpeningScrollingAndEditing) {
  Exec(u"insert into phrase (phrasetypeID,phrasetext) values (1,'a')");
  Exec(u"insert into phrase (phrasetypeID,phrasetext) values (1,'b')");
  auto& q = Query(u"select * from phrase");
  core::db::TDataSource source(nullptr);
  source.SetDataSet(&q);
  RecordingLink link;
  link.SetDataSource(&source);
  // Drops anything heard while binding, before the query opens.
  link.Take();

  q.Open();
  // The first open reports activation, then a layout change for the new columns.
  EXPECT_EQ(link.Take(), (Events{"active", "layout"}));
  EXPECT_TRUE(link.Active());
  q.Next();
  EXPECT_EQ(link.Take(), (Events{"scroll"}));
  q.Next();  // already on the last row: nothing moved
  EXPECT_EQ(link.Take(), Events{});
  q.Edit();
  q.FieldByName(u"phrasetext").SetAsString(u"c");
  q.Post();
  // `Edit` changes the state, the field assignment reports that field, and `Post` changes the
  // state again and refreshes the row.
  EXPECT_EQ(link.Take(), (Events{"state", "record:field", "state", "record:row"}));
  q.Append();
  q.Cancel();
  // `Append` and `Cancel` each change the set of rows, so each is heard as a data change rather
  // than a scroll.
  EXPECT_EQ(link.Take(), (Events{"state", "data", "state", "data"}));
  q.Close();
  EXPECT_EQ(link.Take(), (Events{"active"}));
  q.Open();  // same columns: no layout change
  EXPECT_EQ(link.Take(), (Events{"active"}));
}

TEST_F(DbTest, DisabledControlsHearOneChangeAtTheEnd) {
  for (int i = 0; i < 5; ++i) Exec(u"insert into roomtype (typename) values ('r')");
  auto& q = Query(u"select * from roomtype");
  core::db::TDataSource source(nullptr);
  source.SetDataSet(&q);
  RecordingLink link;
  link.SetDataSource(&source);
  q.Open();
  link.Take();

  // Disabling is counted: two calls need two `EnableControls`. The edits made while disabled are
  // replaced by one data change when the count returns to zero.
  q.DisableControls();
  q.DisableControls();
  for (q.First(); !q.Eof(); q.Next()) {
    q.Edit();
    q.Fields(0).SetAsString(u"s");
    q.Post();
  }
  q.EnableControls();
  EXPECT_EQ(link.Take(), Events{});  // still disabled once
  q.EnableControls();
  EXPECT_EQ(link.Take(), (Events{"data"}));
  EXPECT_FALSE(q.ControlsDisabled());
}

// The link lives on the stack and outlives both ends. Deleting the query clears the source's
// dataset, and deleting the source clears the link's source.
TEST_F(DbTest, FreeingEitherEndUndoesTheLink) {
  auto* q = &Query(u"select * from roomtype");
  auto* source = new core::db::TDataSource(owner_.get());
  source->SetDataSet(q);
  RecordingLink link;
  link.SetDataSource(source);
  delete q;
  EXPECT_EQ(source->DataSet(), nullptr);
  EXPECT_EQ(link.DataSet(), nullptr);
  delete source;
  EXPECT_EQ(link.DataSource(), nullptr);
}

TEST_F(DbTest, AnyRowIsReadByIndexWithoutMovingOrRerunning) {
  con_->BeginTrans();
  auto& insert = Query(u"insert into customer (name,mobile) values (:n,:m)");
  for (int i = 0; i < 20000; ++i) {
    insert.ParamByName(u"n").SetAsString(u"客户" + core::db::IntegerText(i));
    insert.ParamByName(u"m").SetAsInteger(13800000000LL + i);
    insert.ExecSQL();
  }
  con_->CommitTrans();
  auto& q = Query(u"select * from customer order by customerid");
  q.Open();
  // Deleting from the table afterwards shows the rows come from memory.
  Exec(u"delete from customer");
  const int name = q.FieldByName(u"name").Index();
  const int mobile = q.FieldByName(u"mobile").Index();
  EXPECT_EQ(q.DisplayRowCount(), 20000);
  EXPECT_EQ(q.DisplayText(19999, name), u"客户19999");
  EXPECT_EQ(q.DisplayText(12345, mobile), u"13800012345");
  // Reading rows by index does not move the current record, which stays at 1.
  EXPECT_EQ(q.RecNo(), 1);
  // Display indexes start at 0, so 20000 is one past the last row.
  EXPECT_THROW(q.DisplayValue(20000, name), core::db::EDatabaseError);

  // While a row is being inserted it shows at its place, from the edit buffer.
  q.SetRecNo(3);
  ASSERT_TRUE(q.DisplayBookmark(2).has_value());
  const core::db::TBookmark third = *q.DisplayBookmark(2);
  q.Edit();
  q.FieldByName(u"name").SetAsString(u"editing");
  EXPECT_EQ(q.DisplayText(2, name), u"editing");
  q.Cancel();
  EXPECT_EQ(q.DisplayText(2, name), u"客户2");
  EXPECT_EQ(*q.DisplayBookmark(2), third);

  // `Insert` places the new row at the current index 2 and shifts the old row to 3. The new row
  // has no bookmark until it is posted.
  q.Insert();
  q.FieldByName(u"name").SetAsString(u"new");
  EXPECT_EQ(q.DisplayRowCount(), 20001);
  EXPECT_EQ(q.DisplayRow(), 2);
  EXPECT_EQ(q.DisplayText(2, name), u"new");
  EXPECT_FALSE(q.DisplayBookmark(2).has_value());
  EXPECT_EQ(q.DisplayText(3, name), u"客户2");
  q.Cancel();
  EXPECT_EQ(q.DisplayRowCount(), 20000);
}

}  // namespace
