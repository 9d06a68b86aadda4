#pragma once
// Whether this is a debug build: true in a debug build of the program, else
// the override when one was set, else false.

class DebugHelper {
 public:
  static bool isDebugBuild();
  static void SetDebugBuild(bool isDebug);
  // For tests: forget the override.
  static void ClearOverride();

 private:
  static inline bool _inited = false;
  static inline bool _isDebugBuild = false;
};
