// A skin manager double: records what the skin data component asks of it and
// keeps the state those calls change.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "skin/engine/skin_manager_link.h"

namespace skin_test {

class TManagerDouble : public skin::ISkinManager {
 public:
  void AddSkinData(skin::TSkinData* d) override {
    calls.push_back("AddSkinData");
    registered.push_back(d);
  }
  void RemoveSkinData(skin::TSkinData* d) override {
    calls.push_back("RemoveSkinData");
    std::erase(registered, d);
    if (current == d) {
      current = nullptr;
      pendingAction = 0;
    }
  }
  void InstallHook() override { calls.push_back("InstallHook"); }
  void PostAction(int action, int intervalMs) override {
    calls.push_back("PostAction " + std::to_string(action) + " " + std::to_string(intervalMs));
    pendingAction = action;
  }
  void SetCurrentSkinData(skin::TSkinData* d) override {
    calls.push_back("SetCurrentSkinData");
    current = d;
  }
  void SetSkinningOn(bool on) override {
    calls.push_back(on ? "SkinningOn" : "SkinningOff");
    skinningOn = on;
  }
  int StartCounter() const override { return startCounter; }
  void SetStartCounter(int value) override {
    calls.push_back("StartCounter " + std::to_string(value));
    startCounter = value;
  }
  bool AddForm(HWND) override {
    calls.push_back("AddForm");
    return true;
  }
  void UpdateSkinObjects() override { calls.push_back("UpdateSkinObjects"); }
  void AddNestedForm(ui::TCustomForm*, ui::TCustomForm*) override { calls.push_back("AddNestedForm"); }

  int Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }

  std::vector<std::string> calls;
  std::vector<skin::TSkinData*> registered;
  skin::TSkinData* current = nullptr;
  int pendingAction = 0;
  int startCounter = 0;
  bool skinningOn = false;
};

// Registers a factory making one double for the test's life; frees the
// manager at the end.
class TManagerScope {
 public:
  TManagerScope() {
    skin::SetSkinManagerFactory([this] {
      auto d = std::make_unique<TManagerDouble>();
      double_ = d.get();
      return d;
    });
  }
  ~TManagerScope() {
    skin::FreeSkinManager();
    skin::SetSkinManagerFactory({});
  }
  TManagerScope(const TManagerScope&) = delete;
  TManagerScope& operator=(const TManagerScope&) = delete;

  // The double, made on first use by the component.
  TManagerDouble* Manager() {
    skin::EnsureSkinManager();
    return double_;
  }

 private:
  TManagerDouble* double_ = nullptr;
};

}  // namespace skin_test
