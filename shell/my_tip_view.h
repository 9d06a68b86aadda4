#pragma once
// The app-wide toast: a text for some seconds of scaled time, drawn above
// everything else. A later toast does not cancel the hide of an earlier one.

#include <string>

#include "engine/object/component.h"
#include "engine/ui/text.h"

class MyTipView final : public engine::Component {
 public:
  static MyTipView* instance() { return instance_.get(); }

  // The toast panel and its label.
  engine::Ref<engine::GameObject> toast;
  engine::Ref<engine::Text> lblText;

  // Nothing without an instance.
  static void ShowTips(const std::string& text, float seconds);
  void Show(const std::string& text, float seconds);

  bool showing() const;
  std::string text() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<MyTipView> instance_;
};
