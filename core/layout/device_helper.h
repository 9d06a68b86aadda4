#pragma once
// Whether the screen is a tall phone screen, measured against the reference
// 1125 x 2436 portrait screen: both height/width ratios are truncated to
// hundredths (216 for the reference) and compared. Computed once per run, on
// first use; a screen without a size yet is not tall and is measured again
// on the next use.

class DeviceHelper {
 public:
  static constexpr int IPHONE_X_WIDTH = 1125;

  static bool IsIPhoneX();
  // The screen's truncated ratio over the reference's (1 for the reference screen).
  static float GetActualRatioToIPhoneX();

  static void Init();
  static void TryInit();

  // Forgets the measurement, as at the start of a run (tests).
  static void ResetForTesting();

 private:
  static inline bool _inited = false;
  static inline bool isIPhoneX = false;
  static inline float iPhoneXRation = 0;
  static inline float actualRation = 0;
  static inline float actualToIPhoneX = 0;
};
