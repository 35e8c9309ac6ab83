// Puts the computed line and time-out values into the platform's records.
#pragma once

#include <windows.h>

#include "serialport/comm_settings.h"

namespace serialport {

// Overwrites the fields the component owns; EofChar and EvtChar stay.
void ApplyLineValues(DCB& dcb, const TLineValues& values);
COMMTIMEOUTS ToCommTimeouts(const TTimeoutValues& values);

}  // namespace serialport
