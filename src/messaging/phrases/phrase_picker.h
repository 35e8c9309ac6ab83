// The compose page's phrase picker: a second phrase page shown modally.
#pragma once

#include <optional>
#include <string>

namespace messaging {

class TfrmPhraseManage;

// Makes the picker once (no parent, the picker buttons shown and the page
// buttons hidden, a dialog border, centred) and returns it.
TfrmPhraseManage& PhrasePicker();
// Shows the picker modally; after OK the chosen phrase's text, none after
// Cancel or when no phrase is listed.
std::optional<std::wstring> PickPhrase();

}  // namespace messaging
