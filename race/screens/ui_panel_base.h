#pragma once
// A full-screen panel of the race's interface. Panels stay active objects;
// hiding is by their canvas group alone, so their listeners and routines live on.

#include "engine/object/component.h"
#include "engine/ui/canvas.h"

namespace race::GameUI {

class UiPanelBase : public engine::Component {
 public:
  // Alpha 1 or 0; interactable and blocking raycasts exactly when shown.
  virtual void Show(bool value);
  bool shown() const { return shown_; }
  engine::CanvasGroup& canvasGroup();

 private:
  bool shown_ = false;
};

}  // namespace race::GameUI
