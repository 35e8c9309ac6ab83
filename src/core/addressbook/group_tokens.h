// Group membership tokens of a contact: customer.customergroupid holds one
// "(N)" per group the contact belongs to, e.g. "(3)(7)". These routines
// change that text for the page's delete, move and copy; the text between
// tokens is kept as it stands.
#pragma once

#include <string>
#include <string_view>

namespace core::addressbook {

// "(" + id + ")".
std::u16string GroupToken(int groupId);

bool HasGroupToken(std::u16string_view groups, int groupId);

// Every "(id)" taken out, also one that the removal itself forms; the rest
// kept in order.
std::u16string RemoveGroupToken(std::u16string_view groups, int groupId);

// The contact leaves group `from` for group `to`. Without "(from)" the text
// is returned unchanged. When "(to)" is already held, every "(from)" is
// dropped; else the first "(from)" becomes "(to)" and any further "(from)"
// is dropped.
std::u16string MoveGroupToken(std::u16string_view groups, int from, int to);

// "(to)" appended unless the text already holds it.
std::u16string CopyGroupToken(std::u16string_view groups, int to);

// The `like` pattern that finds the members of a group: "%(id)%".
std::u16string GroupLikePattern(int groupId);

}  // namespace core::addressbook
