/*
 * Edits a contact's group text, a run of "(N)" tokens, by plain substring search for the token
 * that GroupToken builds, so membership means the whole "(N)" occurs somewhere in the text.
 * RemoveGroupToken repeats single passes until the token is gone. MoveGroupToken and
 * CopyGroupToken are built on HasGroupToken and RemoveGroupToken, and GroupLikePattern gives the
 * matching SQL pattern.
 */
#include "core/addressbook/group_tokens.h"

#include "base/text/decimal.h"

namespace core::addressbook {

namespace {

using base::text::Decimal;

}  // namespace

std::u16string GroupToken(int groupId) { return u"(" + Decimal(groupId) + u")"; }

bool HasGroupToken(std::u16string_view groups, int groupId) {
  return groups.find(GroupToken(groupId)) != std::u16string_view::npos;
}

namespace {

// One left-to-right scan copies the text before each match and skips the match, so removing "(3)"
// from "(3)(7)(3)" gives "(7)". A token that forms across a removed one is left for the next pass.
std::u16string RemoveOnePass(std::u16string_view groups, const std::u16string& token) {
  std::u16string out;
  out.reserve(groups.size());
  std::size_t at = 0;
  for (;;) {
    const std::size_t p = groups.find(token, at);
    if (p == std::u16string_view::npos) break;
    out.append(groups.substr(at, p - at));
    at = p + token.size();
  }
  out.append(groups.substr(at));
  return out;
}

}  // namespace

std::u16string RemoveGroupToken(std::u16string_view groups, int groupId) {
  // Taking a token out can join the text around it into another one, as in
  // "((3)3)": passes go on until none is left.
  const std::u16string token = GroupToken(groupId);
  std::u16string out = RemoveOnePass(groups, token);
  while (out.find(token) != std::u16string::npos) out = RemoveOnePass(out, token);
  return out;
}

// Example: moving "(3)(7)(3)" from 3 to 5 finds the first "(3)" at 0. The result is "" + "(5)" +
// "(7)(3)" with "(3)" removed, which is "(5)(7)".
std::u16string MoveGroupToken(std::u16string_view groups, int from, int to) {
  if (from == to || !HasGroupToken(groups, from)) return std::u16string(groups);
  if (HasGroupToken(groups, to)) return RemoveGroupToken(groups, from);
  const std::u16string token = GroupToken(from);
  const std::size_t p = groups.find(token);
  std::u16string out(groups.substr(0, p));
  out += GroupToken(to);
  out += RemoveGroupToken(groups.substr(p + token.size()), from);
  return out;
}

std::u16string CopyGroupToken(std::u16string_view groups, int to) {
  std::u16string out(groups);
  if (!HasGroupToken(groups, to)) out += GroupToken(to);
  return out;
}

std::u16string GroupLikePattern(int groupId) { return u"%" + GroupToken(groupId) + u"%"; }

}  // namespace core::addressbook
