// PostSingleSMS through the wrapper: the row in the shared database and its
// log line.
#include <gtest/gtest.h>

#include <memory>

#include "core/db/data_module.h"
#include "core/db/db_error.h"
#include "core/db/query.h"
#include "core/db/schema.h"
#include "wrapper_fixture.h"

namespace wrappertest {
namespace {

// The fixture adds a bin folder and a database folder, creates the delivered database in the
// latter, and builds the global data module with the bin path plus a trailing backslash.
class PostSingleSMSTest : public WrapperTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_ / "bin");
    std::filesystem::create_directories(dir_ / "database");
    core::db::CreateDeliveredDatabase((dir_ / "database" / "data.mdb").u16string());
    core::db::dmData = new core::db::TdmData(nullptr, (dir_ / "bin").u16string() + u"\\");
  }
  // This deletes the global data module created in SetUp.
  void TearDown() override { delete core::db::dmData; }
};

// The text's apostrophes must be stored intact. The row holds one number, folder 2 and send status
// 1, and the given sequence.
TEST_F(PostSingleSMSTest, TheRowIsStoredWithItsApostrophesAndLogged) {
  const std::wstring text = L"王's booking: it's confirmed";
  wrapper_->PostSingleSMS(L"boss", L"13800000001", text, L"", L"20240506070809010");

  auto q = std::make_unique<core::db::TADOQuery>(nullptr);
  q->SetConnection(core::db::dmData->conData);
  q->SetSQL(u"select loginid, sendlist, sendtext, listcount, sequence, smsfolder, sendstatus from smssendlist");
  q->Open();
  ASSERT_EQ(q->RecordCount(), 1);
  EXPECT_EQ(q->FieldByName(u"loginid").AsString(), u"boss");
  EXPECT_EQ(q->FieldByName(u"sendlist").AsString(), u"13800000001");
  EXPECT_EQ(q->FieldByName(u"sendtext").AsString(), u"王's booking: it's confirmed");
  EXPECT_EQ(q->FieldByName(u"listcount").AsInteger(), 1);
  EXPECT_EQ(q->FieldByName(u"sequence").AsString(), u"20240506070809010");
  EXPECT_EQ(q->FieldByName(u"smsfolder").AsInteger(), 2);
  EXPECT_EQ(q->FieldByName(u"sendstatus").AsInteger(), 1);

  const std::vector<std::wstring> lines = LogLines();
  ASSERT_EQ(lines.size(), 1u);
  // The middle of the statement holds times generated at the moment of the call. Only its start
  // and its end are compared.
  EXPECT_TRUE(lines[0].starts_with(
      L"[10] PostSingleSMS:insert into smssendlist (loginid,sendlist,sendtext,sendtime,schetime,listcount,"
      L"committime,sequence,smsfolder,sendstatus) values('boss','13800000001','王's booking: it's confirmed','"))
      << "the statement with its values";
  EXPECT_TRUE(lines[0].ends_with(L"','20240506070809010',2,1)"));
}

// The base fixture creates no data module, so dmData is null and PostSingleSMS must raise
// EDatabaseError.
TEST_F(WrapperTest, PostSingleSMSWithoutTheDatabaseRaises) {
  ASSERT_EQ(core::db::dmData, nullptr);
  EXPECT_THROW(wrapper_->PostSingleSMS(L"boss", L"1", L"x", L"", L"s"), core::db::EDatabaseError);
}

}  // namespace
}  // namespace wrappertest
