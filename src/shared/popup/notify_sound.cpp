/*
 * Plays notice sounds asynchronously unless a TSoundScript is alive. The newest script then
 * records each file instead, and scripts nest, each destructor restoring the one before.
 */
#include "shared/popup/notify_sound.h"

#include <windows.h>
#include <mmsystem.h>

namespace shared {

namespace {
TSoundScript* script = nullptr;
}

TSoundScript::TSoundScript() : previous_(script) { script = this; }

TSoundScript::~TSoundScript() { script = previous_; }

void PlayNotifySound(const std::wstring& file) {
  if (script) {
    script->files_.push_back(file);
    return;
  }
  PlaySoundW(file.c_str(), nullptr, SND_ASYNC | SND_NODEFAULT | SND_FILENAME);
}

}  // namespace shared
