/*
 * Runs two rating dialogs. The star dialog opens only past its checks, lights the tapped stars,
 * reveals its buttons after short waits, and on confirmation either records the rating and goes on
 * to the store or just gives thanks and closes. Its stored flag blocks later openings across runs,
 * its member flag within one. The older dialog follows the main camera's position when opened,
 * polls for presses each frame while shown, and picks its action from the name of the 2D
 * collider's object under the finger.
 */
#include "shell/my_rate.h"

#include "core/data_storage.h"
#include "core/static_instance.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "engine/services/services.h"
#include "engine/services/url_opener.h"
#include "shell/main_all.h"
#include "shell/my_tip_view.h"
#include "shell/shell_settings.h"

MyRate* MyRate::GetInstance() {
  if (!instance_) instance_ = engine::FindObjectOfType<MyRate>(true);
  return instance_.get();
}

int MyRate::_isRate() { return DataStorage().GetValue(stringratee, 0); }
void MyRate::Set_isRate(int value) { DataStorage().SetValue(stringratee, value); }

void MyRate::Awake() { core::ClaimStaticInstance(instance_, *this); }
void MyRate::OnDestroy() { core::ReleaseStaticInstance(instance_, *this); }

void MyRate::Start() {
  if (dialog) dialog->SetActive(false);
}

void MyRate::Show() {
  // The per-run flag is set only after these checks pass, so an attempt made offline does not use
  // up the one showing.
  if (_isRate() != 0 || _isRateOnThisSection || !engine::Services::network().reachable()) return;
  _isRateOnThisSection = true;
  confirmed_ = false;
  // An upper index of -1 lights no star, because every index is greater.
  PaintStars(-1);
  if (Confirm) Confirm->SetActive(false);
  if (Close) Close->SetActive(false);
  if (dialog) dialog->SetActive(true);
}

engine::Routine MyRate::ShowDelay(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  Show();
}

// `upTo` is a zero-based, inclusive index: 2 lights stars 0, 1 and 2 and dims 3 and 4. The tint is
// set even when a sprite exists, because starOn reads a star's state back from its colour; the two
// entries of starColors must therefore differ.
void MyRate::PaintStars(int upTo) {
  for (int j = 0; j < static_cast<int>(_star.size()); ++j) {
    engine::Image* star = _star[static_cast<size_t>(j)].get();
    if (!star) continue;
    const size_t look = j <= upTo ? 1 : 0;
    if (_startImage[look]) star->SetSprite(_startImage[look]);
    star->SetColor(starColors[look]);
  }
}

bool MyRate::starOn(int i) const {
  if (i < 0 || i >= static_cast<int>(_star.size()) || !_star[static_cast<size_t>(i)]) return false;
  return _star[static_cast<size_t>(i)]->color() == starColors[1];
}

void MyRate::ButtonClicked(int star) {
  _numberstar = star;
  PaintStars(star);
  StartCoroutine(RevealButtons());
  engine::Log::Info("Button clicked " + std::to_string(star) + "= ");
}

// Confirm appears 0.3 s after the tap and Close 1.6 s after it, as the waits add up. Each tap on a
// star starts its own run of this routine.
engine::Routine MyRate::RevealButtons() {
  co_await engine::WaitForSeconds(0.3f);
  if (Confirm) Confirm->SetActive(true);
  co_await engine::WaitForSeconds(1.3f);
  if (Close) Close->SetActive(true);
}

void MyRate::ButtonClickedOK() {
  // The dialog stays open during the thank-you wait, so a second press would otherwise log the
  // rating twice and start a second routine.
  if (confirmed_) return;
  confirmed_ = true;
  // Stars count from 0, so 3 means four stars: 3 and 4 go to the store, 0 to 2 only get the
  // thanks.
  if (_numberstar >= 3)
    StartCoroutine(ConfirmGood(_numberstar));
  else
    StartCoroutine(ConfirmLow(_numberstar));
}

engine::Routine MyRate::ConfirmGood(int star) {
  MyTipView::ShowTips("Thank for yout Rate on Store!", 1);
  engine::Services::analytics().LogEvent("Rate", "star", std::to_string(star));
  // Recorded before the wait, so the rating counts even if the routine never reaches the store
  // step.
  Set_isRate(1);
  co_await engine::WaitForSeconds(2.1f);
  Rate();
}

engine::Routine MyRate::ConfirmLow(int star) {
  MyTipView::ShowTips("Thank for yout feedback!", 1);
  engine::Services::analytics().LogEvent("Rate", "star", std::to_string(star));
  co_await engine::WaitForSeconds(1.1f);
  CloseRate();
}

void MyRate::Rate() {
  engine::Services::analytics().LogEvent("Rate", "OKRate", std::to_string(_numberstar));
  MainAll::Rating2();
  CloseRate();
}

void MyRate::CloseRate() {
  if (dialog) dialog->SetActive(false);
}

// --- the older dialog ---

void Rate::Awake() { core::ClaimStaticInstance(instance_, *this); }
void Rate::OnDestroy() { core::ReleaseStaticInstance(instance_, *this); }

void Rate::Start() {
  _isRating = false;
  if (dialog) dialog->SetActive(false);
  shown_ = false;
}

void Rate::Show() {
  if (dialog) {
    dialog->SetActive(true);
    if (const engine::Camera* camera = engine::Camera::main()) {
      const engine::Vector3 p = camera->transform().position();
      dialog->transform().SetPosition({p.x, p.y, 1});
    }
  }
  shown_ = true;
}

void Rate::Update() {
  if (shown_) CheckTouchDown();
}

void Rate::CheckTouchDown() {
  const bool pressed = engine::Input::GetMouseButtonDown(0) ||
                       (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began);
  if (!pressed) return;
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  // A touch takes precedence over the mouse position, matching the finger whose start was tested
  // above.
  const engine::Vector3 screen = engine::Input::touchCount() > 0 ? engine::Vector3(engine::Input::GetTouch(0).position, 0)
                                                           : engine::Input::mousePosition();
  const engine::Vector3 world = camera->ScreenToWorldPoint(screen);
  // Only x and y matter, since the query is 2D. `selected` holds the hit just for this press and
  // is cleared after the dispatch, so a later press on empty space finds null and does nothing.
  if (engine::Collider2D* hit = engine::Physics2D::OverlapPoint({world.x, world.y}))
    selected = &hit->gameObject();
  checkSceneObject(selected.get());
  selected.reset();
}

void Rate::checkSceneObject(engine::GameObject* target) {
  if (!target) return;
  const std::string& name = target->name();
  if (name == "NoRate") {
    Close();
  } else if (name == "Contact" || name == "Rate") {
    GoToStore();
    Close();
  }
}

void Rate::GoToStore() { engine::Services::urls().Open(shell::StoreDetailsAddress()); }

// The panel stays visible for half a second after the choice, then hides and stops the press
// polling together.
engine::Routine Rate::SetWIN() {
  co_await engine::WaitForSeconds(0.5f);
  if (dialog) dialog->SetActive(false);
  shown_ = false;
}

void Rate::Close() { StartCoroutine(SetWIN()); }

engine::MailDraft Rate::FeedbackMail() {
  const engine::DeviceBridge& device = engine::Services::device();
  return {shell::Settings().supportEmail, "FEEDBACK/SUGGESTION",
          "Please Enter your message here\n\n\n\n________\n\nPlease Do Not Modify This\n\nModel: " +
              device.deviceModel() + "\n\nOS: " + device.osText() + "\n\n________"};
}

void Rate::EmailUs() { engine::Services::urls().Compose(FeedbackMail()); }
