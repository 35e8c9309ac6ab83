// Demo rows for the page pictures: contacts in groups, received, sent and
// waiting messages of the account "demo", phrases, sub-accounts, room types
// and today's calls with a regular guest's bookings, so that no page is
// photographed with empty grids.
#pragma once

namespace core::db {
class TADOConnection;
}

namespace pagetour {

// Adds the demo rows to a delivered database (dates relative to now, so that
// the folders' default week and the call list's today show them).
void SeedDemoData(core::db::TADOConnection& connection);

// The customer whose bookings the booking page shows.
inline constexpr int kRegularGuestId = 1;

}  // namespace pagetour
