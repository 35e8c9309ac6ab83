/*
 * Turns a customer's group token list into a comma-separated list of group names.
 */
#include "core/calls/group_names.h"

namespace core::calls {
namespace {

std::u16string NameOf(const std::u16string& id, const std::vector<TGroupName>& groups) {
  for (const TGroupName& g : groups)
    if (g.Id == id) return g.Name;
  return {};
}

}  // namespace

std::u16string GroupIdsToNames(std::u16string_view ids, const std::vector<TGroupName>& groups) {
  std::u16string list;
  for (const char16_t c : ids) {
    if (c == u'(') continue;
    // Opening brackets are dropped and closing ones become commas: "(2)(5)" gives "2,5,", which
    // the loop below splits into 2 and 5.
    list += c == u')' ? u',' : c;
  }
  // One piece per comma-ended id; a trailing comma closes the last piece.
  std::u16string names;
  std::size_t start = 0;
  bool first = true;
  while (start < list.size()) {
    std::size_t end = list.find(u',', start);
    if (end == std::u16string::npos) end = list.size();
    if (!first) names += u',';
    // An id that matches no group adds an empty name, which keeps its place between the commas.
    names += NameOf(list.substr(start, end - start), groups);
    first = false;
    start = end + 1;
  }
  return names;
}

}  // namespace core::calls
