/*
 * Routes the skin reader's notices to a modal OK box owned by the application window.
 */
#include "skin/engine/skin_reader_boxes.h"

#include <windows.h>

#include "ui/application.h"
#include "ui/seams/message_box.h"
#include "base/text/encoding.h"

namespace skin {

TSkinReader::TMessageHandler ReaderMessageBoxHandler() {
  return [](std::u16string_view text) {
    // Without an application object the box has no owner and an empty caption.
    const HWND owner = ui::Application ? ui::Application->Handle() : nullptr;
    const std::wstring caption = ui::Application ? ui::Application->Title() : std::wstring();
    ui::ShowMessageBox(owner, base::text::ToWide(text), caption, MB_OK);
  };
}

void ShowReaderMessagesInBoxes(TSkinReader& reader) {
  reader.SetMessageHandler(ReaderMessageBoxHandler());
}

}  // namespace skin
