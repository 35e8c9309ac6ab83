/*
 * Inserts `rows` customers of group token '(1)' through one parameterised statement run once per
 * row, inside one transaction so the batch commits at once; only the name and mobile change from
 * row to row.
 */
#include "benchsupport/demo_customers.h"

#include <string>

#include "core/db/query.h"

namespace bench_support {

void FillCustomers(core::db::TADOConnection& con, int rows) {
  core::db::TADOQuery q(nullptr);
  q.SetConnection(&con);
  q.SetSQL(u"insert into customer (customergroupid, name, mobile, sex, birthday, company, address, postcode) "
           u"values ('(1)', :name, :mobile, '男', '1980-05-17 00:00:00', '某某有限公司', '北京市海淀区', '100080')");
  con.BeginTrans();
  for (int i = 0; i < rows; ++i) {
    // Numbering starts at 0: row 0 gets the name ending in 0 and the mobile 13800000000, and row
    // 41 gets 13800000041.
    const std::string n = std::to_string(i), m = std::to_string(13800000000LL + i);
    q.ParamByName(u"name").SetValue(u"客户" + std::u16string(n.begin(), n.end()));
    q.ParamByName(u"mobile").SetValue(std::u16string(m.begin(), m.end()));
    q.ExecSQL();
  }
  con.CommitTrans();
}

}  // namespace bench_support
