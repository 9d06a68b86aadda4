#pragma once
// Components placed beside a logical button: renderers that show an up and a
// down look, triggers that run a scene-bound action on one button event, a
// bridge that replays the button on an interface button, a click log, and a
// click sound.

#include <memory>
#include <vector>

#include "core/audio/sound_data.h"
#include "core/event.h"
#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/ui/event_data.h"
#include "engine/ui/ui_event.h"
#include "touch/button.h"

namespace engine {
class Renderer;
class SpriteRenderer;
class Sprite;
class Material;
class Texture2D;
class TextMesh;
class Button;
}  // namespace engine

namespace UniButton {

class ButtonRenderer : public engine::Component {
 public:
  engine::Ref<Button> button;
  float downDelay = 0;
  bool WaitingForDown() const { return waitForDown; }

  // For a renderer added at run time; subscribes once, whatever was done before.
  void AfterRuntimeCreation() { Initialize(); }

  void OnEnable() override { Initialize(); }
  void OnDisable() override { Unsubscribe(); }
  void Update() override;

 protected:
  virtual void SetUp() = 0;
  virtual void SetDown() = 0;
  void Initialize();

  // A target left unset is the one on the renderer's own object, fetched when
  // the renderer is created so that no look is applied before it.
  template <class T>
  void FetchOwn(engine::Ref<T>& target) {
    if (!target) target = GetComponent<T>();
  }

 private:
  void Unsubscribe();
  void OnButtonDown();
  void OnButtonUp();
  bool waitForDown = false;
  float waitTimeRemainingBeforeDown = 0;
  engine::Ref<Button> subscribedTo_;
  core::ListenerId downListener_ = 0, upListener_ = 0;
};

// The renderers below show both looks through one routine that is told
// which of its pair to pick.
class PairedLookRenderer : public ButtonRenderer {
 protected:
  void SetUp() final { Show(false); }
  void SetDown() final { Show(true); }
  virtual void Show(bool down) = 0;
};

class ButtonRenderer_ObjectActivation : public PairedLookRenderer {
 public:
  std::vector<engine::Ref<engine::GameObject>> activateOnUp, activateOnDown;

 protected:
  void Show(bool down) override;
};

class ButtonRenderer_Material : public PairedLookRenderer {
 public:
  engine::Ref<engine::Renderer> buttonRenderer;
  std::shared_ptr<engine::Material> up, down;

 protected:
  void Show(bool pressed) override;
};

// The colours of the colour renderers: up and down, the alpha optionally kept.
struct ColorLooks {
  engine::Color colorUp = engine::Color(1, 1, 1, 1), colorDown = engine::Color(0, 0, 0, 1);
  bool dontControlAlpha = false;
  engine::Color For(bool down, engine::Color current) const {
    engine::Color c = down ? colorDown : colorUp;
    if (dontControlAlpha) c.a = current.a;
    return c;
  }
  // Colours whatever has color() and SetColor(); nothing when it is unset.
  template <class Target>
  void Paint(Target* target, bool down) const {
    if (target) target->SetColor(For(down, target->color()));
  }
};

class ButtonRenderer_MaterialColor : public PairedLookRenderer, public ColorLooks {
 public:
  engine::Ref<engine::Renderer> spriteRenderer;
  void Awake() override;

 protected:
  void Show(bool down) override;
};

class ButtonRenderer_SpriteColor : public PairedLookRenderer, public ColorLooks {
 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  void Awake() override;

 protected:
  void Show(bool down) override;
};

class ButtonRenderer_SpriteTexture : public PairedLookRenderer {
 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  std::shared_ptr<engine::Sprite> spriteUp, spriteDown;
  void SetSprite(std::shared_ptr<engine::Sprite> sprite);
  void Awake() override;

 protected:
  void Show(bool down) override { SetSprite(down ? spriteDown : spriteUp); }
};

class ButtonRenderer_Texture : public PairedLookRenderer {
 public:
  engine::Ref<engine::Renderer> spriteRenderer;
  std::shared_ptr<engine::Texture2D> spriteUp, spriteDown;
  void SetSprite(std::shared_ptr<engine::Texture2D> texture);
  void Awake() override;

 protected:
  void Show(bool down) override { SetSprite(down ? spriteDown : spriteUp); }
};

class ButtonRenderer_TextColor : public PairedLookRenderer, public ColorLooks {
 public:
  engine::Ref<engine::TextMesh> textMesh;
  void Awake() override;

 protected:
  void Show(bool down) override;
};

class ButtonRenderer_Template : public ButtonRenderer {
 protected:
  void SetUp() override {}
  void SetDown() override {}
};

// Runs `onEvent` on one event of `button`; subscribed when created.
template <core::Event<> Button::*Which>
class ButtonActionTrigger : public engine::Component {
 public:
  engine::Ref<Button> button;
  core::Event<> onEvent;
  void Awake() override { Subscribe(); }
  void OnDestroy() override {
    if (Button* b = subscribed_.get()) (b->*Which).RemoveListener(listener_);
  }
  // For a trigger whose button is set after it was created.
  void Subscribe() {
    Button* b = button.get();
    if (!b || subscribed_) return;
    subscribed_ = b;
    listener_ = (b->*Which).AddListener([self = engine::Ref<ButtonActionTrigger>(this)] {
      if (auto* t = self.get()) t->onEvent.Invoke();
    });
  }

 private:
  engine::Ref<Button> subscribed_;
  core::ListenerId listener_ = 0;
};
using ButtonActionTrigger_OnClick = ButtonActionTrigger<&Button::onClick>;
using ButtonActionTrigger_OnDown = ButtonActionTrigger<&Button::onDown>;
using ButtonActionTrigger_OnHold = ButtonActionTrigger<&Button::onHold>;
using ButtonActionTrigger_OnUp = ButtonActionTrigger<&Button::onUp>;

// Replays the logical button's down, up and click on an interface button.
class ControlUIButtonWithUniButton : public engine::Component {
 public:
  engine::Ref<Button> button;
  engine::Ref<engine::Button> uiButton;
  engine::PointerEventData& EventData();
  void Awake() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<engine::PointerEventData> eventData;
  engine::Ref<Button> subscribed_;
  core::ListenerId down_ = 0, up_ = 0, click_ = 0;
};

// Keeps a non-interactable interface button looking disabled. Our interface
// buttons show their state through their own colour tint, so this only
// re-applies the button's state once per frame.
class EnforceDeactivateStateWhenButtonNotInteractable : public engine::Component {
 public:
  engine::Ref<engine::Button> uiButton;
  void LateUpdate() override;

 private:
  bool lastInteractable_ = true;
};

class uniButton_Debug_OnClick : public engine::Component {
 public:
  engine::Ref<Button> button;
  void Awake() override;
  void OnDestroy() override;

 private:
  core::ListenerId listener_ = 0;
};

}  // namespace UniButton

namespace UniAudio {

// Plays a sound through the audio manager when the interface button or the
// logical button on the same object is clicked.
class PlaySoundOnClick : public engine::Component {
 public:
  SoundProperty sound;
  engine::Ref<engine::Button> button;
  engine::Ref<UniButton::Button> uniButton;
  void Awake() override;
  void OnDestroy() override;
  void Play();

 private:
  engine::UiListenerId uiListener_ = 0;
  core::ListenerId listener_ = 0;
};

}  // namespace UniAudio
