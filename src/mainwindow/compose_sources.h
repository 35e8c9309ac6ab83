// The compose page's sources that live on other pages: the address book's
// picker, group list and number-range dialog, and the sent history as a
// picker. The main window hands them to the page when it makes it.
#pragma once

namespace messaging {
class TfrmSendSMS;
}

namespace mainwindow {

void WireComposeSources(messaging::TfrmSendSMS& page);

}  // namespace mainwindow
