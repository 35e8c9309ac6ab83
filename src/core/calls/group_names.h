// The names of the groups a customer belongs to, as the customer card shows
// them: "(2)(5)" gives the names of groups 2 and 5 separated by one comma.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace core::calls {

struct TGroupName {
  std::u16string Id;  // as the group list holds it
  std::u16string Name;
};

// Every "(" removed and every ")" made a comma; each id between commas is
// looked up in the groups (an id of no group gives an empty name) and the
// names are joined with ",", with none after the last. Empty gives empty.
std::u16string GroupIdsToNames(std::u16string_view ids, const std::vector<TGroupName>& groups);

}  // namespace core::calls
