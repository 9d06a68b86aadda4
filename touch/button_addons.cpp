/*
 * Connects add-on components to a logical button through its events. A renderer subscribes when
 * enabled, first matches the button's present state and then switches looks on down and up, the
 * down look possibly after a delay counted in Update. The interface bridge, the click log and the
 * click sound subscribe in Awake and unsubscribe in OnDestroy. Their listeners hold a weak
 * reference to the component and do nothing once it is gone.
 */
#include "touch/button_addons.h"

#include "core/audio/audio_manager.h"
#include "engine/log/log.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/text_mesh.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"

namespace UniButton {

// ---- renderer ----

void ButtonRenderer::Initialize() {
  Button* b = button.get();
  if (!b) return;
  // A disabled button gets no look here, but the renderer still subscribes below and follows it
  // from its next event on.
  if (b->enabled()) {
    if (!b->Pressed()) {
      SetUp();
    } else if (downDelay > 0) {
      // The button is already down, so the full delay starts now, however long it has been held.
      waitForDown = true;
      waitTimeRemainingBeforeDown = downDelay;
    } else {
      SetDown();
    }
  }
  // One subscription however often this runs.
  Unsubscribe();
  // Remembered apart from button, which may be pointed elsewhere later; Unsubscribe must remove
  // the listeners from the button that has them.
  subscribedTo_ = b;
  downListener_ = b->onDown.AddListener(this, &ButtonRenderer::OnButtonDown);
  upListener_ = b->onUp.AddListener(this, &ButtonRenderer::OnButtonUp);
}

void ButtonRenderer::Unsubscribe() {
  if (Button* b = subscribedTo_.get()) {
    b->onDown.RemoveListener(downListener_);
    b->onUp.RemoveListener(upListener_);
  }
  subscribedTo_.reset();
}

void ButtonRenderer::OnButtonDown() {
  if (downDelay > 0) {
    waitForDown = true;
    waitTimeRemainingBeforeDown = downDelay;
    return;
  }
  waitForDown = false;
  SetDown();
}

void ButtonRenderer::OnButtonUp() {
  // Drops a down look that is still pending. With a downDelay of 0.2 and a release after 0.1, the
  // down look never appears, because Update returns early.
  waitForDown = false;
  SetUp();
}

void ButtonRenderer::Update() {
  if (!waitForDown) return;
  waitTimeRemainingBeforeDown -= engine::Time::deltaTime();
  if (waitTimeRemainingBeforeDown <= 0) {
    waitForDown = false;
    SetDown();
  }
}

void ButtonRenderer_ObjectActivation::Show(bool down) {
  // The other look's objects go first, so an object in both looks stays on.
  for (const auto& o : down ? activateOnUp : activateOnDown)
    if (engine::GameObject* g = o.get()) g->SetActive(false);
  for (const auto& o : down ? activateOnDown : activateOnUp)
    if (engine::GameObject* g = o.get()) g->SetActive(true);
}

void ButtonRenderer_Material::Show(bool pressed) {
  if (engine::Renderer* r = buttonRenderer.get()) r->SetSharedMaterial(pressed ? down : up);
}

void ButtonRenderer_MaterialColor::Awake() { FetchOwn(spriteRenderer); }
void ButtonRenderer_SpriteColor::Awake() { FetchOwn(spriteRenderer); }
void ButtonRenderer_SpriteTexture::Awake() { FetchOwn(spriteRenderer); }
void ButtonRenderer_Texture::Awake() { FetchOwn(spriteRenderer); }
void ButtonRenderer_TextColor::Awake() { FetchOwn(textMesh); }

void ButtonRenderer_MaterialColor::Show(bool down) {
  if (engine::Renderer* r = spriteRenderer.get()) Paint(r->material().get(), down);
}

void ButtonRenderer_SpriteColor::Show(bool down) { Paint(spriteRenderer.get(), down); }

void ButtonRenderer_TextColor::Show(bool down) { Paint(textMesh.get(), down); }

void ButtonRenderer_SpriteTexture::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
  if (engine::SpriteRenderer* r = spriteRenderer.get()) r->SetSprite(std::move(sprite));
}

void ButtonRenderer_Texture::SetSprite(std::shared_ptr<engine::Texture2D> texture) {
  engine::Renderer* r = spriteRenderer.get();
  if (!r) return;
  // Writes to the material the renderer hands out, and does nothing when there is none.
  if (auto m = r->material()) m->SetMainTexture(std::move(texture));
}

// ---- interface bridge ----

engine::PointerEventData& ControlUIButtonWithUniButton::EventData() {
  // Created on first use and then shared by all replayed events, so each handler gets the same
  // object.
  if (!eventData) eventData = std::make_unique<engine::PointerEventData>(engine::EventSystem::current());
  return *eventData;
}

void ControlUIButtonWithUniButton::Awake() {
  Button* b = button.get();
  if (!b) return;
  subscribed_ = b;
  // The listeners capture this reference instead of the raw pointer, and check it on each event.
  auto self = engine::Ref<ControlUIButtonWithUniButton>(this);
  down_ = b->onDown.AddListener([self] {
    auto* c = self.get();
    if (!c || !c->uiButton) return;
    // A press is replayed as a pointer that first enters the interface button and then goes down
    // on it, in that order.
    c->uiButton->OnPointerEnter(c->EventData());
    c->uiButton->OnPointerDown(c->EventData());
  });
  up_ = b->onUp.AddListener([self] {
    if (auto* c = self.get(); c && c->uiButton) c->uiButton->OnPointerUp(c->EventData());
  });
  click_ = b->onClick.AddListener([self] {
    if (auto* c = self.get(); c && c->uiButton) c->uiButton->OnPointerClick(c->EventData());
  });
}

void ControlUIButtonWithUniButton::OnDestroy() {
  // Uses the button subscribed to in Awake, so changing button afterwards does not leave listeners
  // behind.
  if (Button* b = subscribed_.get()) {
    b->onDown.RemoveListener(down_);
    b->onUp.RemoveListener(up_);
    b->onClick.RemoveListener(click_);
  }
}

void EnforceDeactivateStateWhenButtonNotInteractable::LateUpdate() {
  engine::Button* b = uiButton.get();
  if (!b) return;
  const bool interactable = b->interactable();
  // Runs only when the value differs from the one seen last frame. The remembered value starts as
  // true, so a button that is non-interactable from the start has its state applied once, in the
  // first LateUpdate.
  if (interactable != lastInteractable_) b->SetInteractable(interactable);
  lastInteractable_ = interactable;
}

void uniButton_Debug_OnClick::Awake() {
  // A button set in the scene wins; otherwise the one on the same object is used, and with neither
  // nothing is logged.
  if (!button) button = GetComponent<Button>();
  if (Button* b = button.get())
    listener_ = b->onClick.AddListener([self = engine::Ref<uniButton_Debug_OnClick>(this)] {
      if (auto* d = self.get()) engine::Log::Info("On Click : " + d->ToString());
    });
}

void uniButton_Debug_OnClick::OnDestroy() {
  if (Button* b = button.get()) b->onClick.RemoveListener(listener_);
}

}  // namespace UniButton

namespace UniAudio {

void PlaySoundOnClick::Awake() {
  if (!button) button = GetComponent<engine::Button>();
  if (!uniButton) uniButton = GetComponent<UniButton::Button>();
  // Either source may be missing; each one found gets its own listener, with its own id for
  // removal.
  auto self = engine::Ref<PlaySoundOnClick>(this);
  if (engine::Button* b = button.get())
    uiListener_ = b->onClick.AddListener([self] {
      if (auto* p = self.get()) p->Play();
    });
  if (UniButton::Button* u = uniButton.get())
    listener_ = u->onClick.AddListener([self] {
      if (auto* p = self.get()) p->Play();
    });
}

void PlaySoundOnClick::OnDestroy() {
  if (engine::Button* b = button.get()) b->onClick.RemoveListener(uiListener_);
  if (UniButton::Button* u = uniButton.get()) u->onClick.RemoveListener(listener_);
}

void PlaySoundOnClick::Play() {
  if (!sound.Valid()) {
    // An invalid sound is reported with its owner's name and never reaches the audio manager.
    engine::Log::Warning("Sound not valid : " + sound.ToString() + " Played by " + ToString());
    return;
  }
  // Without an audio manager the click stays silent.
  if (AudioManager* manager = AudioManager::Instance()) manager->PlaySound(sound, 1);
}

}  // namespace UniAudio
