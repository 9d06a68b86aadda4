/*
 * The compile-time NDEBUG constant is tested before the stored override, so SetDebugBuild(false)
 * cannot turn a debug build's answer to false.
 */
#include "core/debug_helper.h"

namespace {
#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif
}  // namespace

bool DebugHelper::isDebugBuild() {
  if (kDebugBuild) return true;
  return _inited && _isDebugBuild;
}

void DebugHelper::SetDebugBuild(bool isDebug) {
  _inited = true;
  _isDebugBuild = isDebug;
}

void DebugHelper::ClearOverride() {
  _inited = false;
  _isDebugBuild = false;
}
