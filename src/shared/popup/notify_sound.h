// Seam for the notice sound: a wave file played without waiting; a missing
// file plays nothing (no default sound) and reports nothing.
#pragma once

#include <string>
#include <vector>

namespace shared {

void PlayNotifySound(const std::wstring& file);

// While alive, PlayNotifySound only records the files it was given.
class TSoundScript {
 public:
  TSoundScript();
  ~TSoundScript();
  TSoundScript(const TSoundScript&) = delete;
  TSoundScript& operator=(const TSoundScript&) = delete;
  const std::vector<std::wstring>& Files() const { return files_; }

 private:
  friend void PlayNotifySound(const std::wstring&);
  std::vector<std::wstring> files_;
  TSoundScript* previous_;
};

}  // namespace shared
