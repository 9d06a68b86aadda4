#pragma once
// The result pop-up after a win: stars and level in the arcade mode, the
// best times in the classic mode; Retry (arcade) and Next. Also the rate
// pop-up shown every 20 arcade levels.

#include <array>
#include <functional>
#include <string>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace cards {

// What the result pop-up shows of a win.
struct ResultView {
  bool arcade = false;
  int time = 0;
  // Arcade: the level counted from 1.
  int level = 0;
  // Classic: the best three times before this one (10000 = none).
  std::array<int, 3> best{10000, 10000, 10000};
};

class PopupController final : public engine::Component {
 public:
  static inline engine::Ref<PopupController> instance;
  engine::Ref<engine::CanvasGroup> Alpha;
  engine::Ref<engine::GameObject> Stars, Panel, TopScore, Retry;
  std::array<engine::Ref<engine::GameObject>, 3> Star;
  std::array<engine::Ref<engine::Text>, 3> Top;
  engine::Ref<engine::Text> YourScore, Level;

  void Awake() override;
  void OnDestroy() override;

  // Its owner, the play screen, decides what Retry and Next do.
  std::function<void()> onRetry, onNext;

  void ShowPopup(const ResultView& view);
  void HidePopup();
  void OnButtonRetryClick();
  void OnButtonNextClick();
  bool IsShown() const;
};

// "m:SSs": minutes unpadded, seconds two digits.
std::string MinutesSeconds(int seconds);

class PopUpRateController final : public engine::Component {
 public:
  static inline engine::Ref<PopUpRateController> instance;
  engine::Ref<engine::CanvasGroup> Alpha;
  std::string RateURL;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void ShowPopUpRate();
  void HidePopUpRate();
  void OnButtonNotNowClick();
  void OnButtonRateClick();
};

}  // namespace cards
