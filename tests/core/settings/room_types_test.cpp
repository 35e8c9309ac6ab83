// The room-type query the settings dialog's grid edits: it shows the table's
// column, and rows added, changed and deleted through it reach the table.
#include "core/settings/room_types.h"

#include <gtest/gtest.h>

#include "core/db/db_fixture.h"

namespace core::settings {
namespace {

class RoomTypesTest : public dbtest::DbTest {};

TEST_F(RoomTypesTest, RowsAddedChangedAndDeletedThroughTheQueryReachTheTable) {
  Exec(u"insert into roomtype (typename) values ('标准间'), ('豪华''套房')");
  core::db::TADOQuery query(nullptr);
  OpenRoomTypes(query, *con_);
  ASSERT_EQ(query.FieldCount(), 1);
  EXPECT_EQ(query.Fields(0).FieldName(), u"typename");
  EXPECT_EQ(query.RecordCount(), 2);
  ASSERT_TRUE(query.CanModify());

  query.Append();
  query.FieldByName(u"typename").SetAsString(u"商务间");
  query.Post();
  ASSERT_TRUE(query.Locate(u"typename", {std::u16string(u"标准间")}));
  query.Edit();
  query.FieldByName(u"typename").SetAsString(u"标准双人间");
  query.Post();
  ASSERT_TRUE(query.Locate(u"typename", {std::u16string(u"豪华'套房")}));
  query.Delete();

  EXPECT_EQ(Scalar(u"select group_concat(typename, '|') from (select typename from roomtype order by rowid)"),
            u"标准双人间|商务间");
  OpenRoomTypes(query, *con_);
  EXPECT_EQ(query.RecordCount(), 2) << "opened again, it lists the table as it is now";
}

}  // namespace
}  // namespace core::settings
