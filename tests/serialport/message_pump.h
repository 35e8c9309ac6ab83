// The serial tests wait on the shared window-test message pump: the
// component's events arrive only through the thread's message loop.
#pragma once

#include "support/window/message_pump.h"

namespace serialport_test {

using testing_window::PumpFor;
using testing_window::PumpUntil;

}  // namespace serialport_test
