#pragma once
// The loading panel shown for 1 s at the scene's start; then the home.

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace cards {

class LoadingController final : public engine::Component {
 public:
  static inline engine::Ref<LoadingController> instance;
  engine::Ref<engine::CanvasGroup> Loading;
  engine::Ref<engine::Image> LoadingBar;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void ShowLoading();
  void UpdateLoading(float value);
  void HideLoading();
  bool IsShown() const;

 private:
  float progress_ = -1;
};

}  // namespace cards
