/*
 * Measures the screen on first use and caches the verdict in static fields. Both getters go
 * through TryInit, so callers need not initialise anything first.
 */
#include "core/layout/device_helper.h"

#include "engine/input/input.h"

void DeviceHelper::Init() {
  iPhoneXRation = 2436.0f / static_cast<float>(IPHONE_X_WIDTH);
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  if (width <= 0 || height <= 0) {
    // No window size yet: 0/0 would be NaN, and NaN has no integer value.
    actualRation = 0;
    isIPhoneX = false;
    actualToIPhoneX = 0;
    return;
  }
  actualRation = static_cast<float>(height) / static_cast<float>(width);
  // Whole hundredths absorb small ratio differences. A 1080 x 2400 screen gives 222 against 216,
  // so it is tall with a ratio of about 1.03; 1080 x 1920 gives 177 and is not.
  const int actual = static_cast<int>(actualRation * 100.0f);
  const int reference = static_cast<int>(iPhoneXRation * 100.0f);
  isIPhoneX = actual >= reference;
  actualToIPhoneX = static_cast<float>(actual) / static_cast<float>(reference);
  _inited = true;
}

void DeviceHelper::TryInit() {
  if (!_inited) Init();
}

bool DeviceHelper::IsIPhoneX() {
  TryInit();
  return isIPhoneX;
}

float DeviceHelper::GetActualRatioToIPhoneX() {
  TryInit();
  return actualToIPhoneX;
}

void DeviceHelper::ResetForTesting() {
  _inited = false;
  isIPhoneX = false;
  iPhoneXRation = 0;
  actualRation = 0;
  actualToIPhoneX = 0;
}
