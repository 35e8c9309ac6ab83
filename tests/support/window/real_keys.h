// Keys pressed as real input: SendInput puts them in the system's input
// queue, so they reach whichever window has the focus and travel the same
// road as a hand's (translation, dialog keys, the controls' own handling).
// Each press is followed by pumping the messages it causes.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string_view>

#include "message_pump.h"

namespace testing_window {

inline void SendVirtualKey(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &in, sizeof in);
}

// Presses `vk` with the modifier keys in `held` (VK_CONTROL, VK_SHIFT, VK_MENU) down.
inline void RealKey(WORD vk, std::initializer_list<WORD> held = {}, DWORD settleMs = 150) {
  for (WORD m : held) SendVirtualKey(m, false);
  SendVirtualKey(vk, false);
  SendVirtualKey(vk, true);
  for (auto m = held.end(); m != held.begin();) SendVirtualKey(*--m, true);
  PumpFor(settleMs);
}

// One character as real input, as an input method hands it over.
inline void SendCharacter(wchar_t c) {
  INPUT in[2]{};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wScan = in[1].ki.wScan = c;
  in[0].ki.dwFlags = KEYEVENTF_UNICODE;
  in[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
  SendInput(2, in, sizeof in[0]);
}

// Types text one character at a time.
inline void RealType(std::wstring_view text, DWORD settleMs = 60) {
  for (wchar_t c : text) {
    SendCharacter(c);
    PumpFor(settleMs);
  }
}

// Queues text and keys as real input without pumping: for a system dialog
// whose own modal loop must take them (from a timer of that loop).
inline void QueueType(std::wstring_view text) {
  for (wchar_t c : text) SendCharacter(c);
}
inline void QueueKey(WORD vk) {
  SendVirtualKey(vk, false);
  SendVirtualKey(vk, true);
}

}  // namespace testing_window
