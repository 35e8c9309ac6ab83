// Contacts for the address-book and grid benchmarks: `rows` customers of
// group 1 ("客户1", "客户2", ..., mobiles from 13800000000), in one transaction.
#pragma once

#include "core/db/connection.h"

namespace bench_support {

void FillCustomers(core::db::TADOConnection& con, int rows);

}  // namespace bench_support
