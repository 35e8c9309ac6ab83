// The skin reader's notices as the program shows them: a plain message box,
// captioned with the application's title, with an OK button.
#pragma once

#include "skin/container/skin_reader.h"

namespace skin {

void ShowReaderMessagesInBoxes(TSkinReader& reader);
// The same, as a handler to give a reader made elsewhere.
TSkinReader::TMessageHandler ReaderMessageBoxHandler();

}  // namespace skin
