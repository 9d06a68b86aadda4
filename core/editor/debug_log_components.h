#pragma once
// Development helpers that log each time their component is enabled or
// disabled, e.g. "On Enable : Panel (UniEditor.Debug_LogWhenEnabled)".

#include "engine/object/component.h"

namespace UniEditor {

class Debug_LogWhenEnabled : public engine::Component {
 public:
  void OnEnable() override;
};

class Debug_LogWhenDisabled : public engine::Component {
 public:
  void OnDisable() override;
};

}  // namespace UniEditor
