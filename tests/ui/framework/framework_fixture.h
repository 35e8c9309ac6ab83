// A fresh application per test, with message boxes scripted so no test ever
// blocks on a real box.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/message_names.h"
#include "ui/seams/message_box.h"

namespace ui::testing {

class FrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    boxes = std::make_unique<TMessageBoxScript>();
    app = std::make_unique<TApplication>();
    app->SetTitle(L"框架测试");
  }
  void TearDown() override {
    app.reset();
    boxes.reset();
  }
  void Pump() { app->ProcessMessages(); }

  std::unique_ptr<TMessageBoxScript> boxes;
  std::unique_ptr<TApplication> app;
};

}  // namespace ui::testing
