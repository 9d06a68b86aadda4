#pragma once
// The app's own five-star rate dialog: at most once per run, never again
// after four or five stars, and only while the network is reachable.
// Four or five stars send the player to the store; fewer only thank.

#include <array>
#include <string>

#include "engine/object/component.h"
#include "engine/routine/routine.h"
#include "engine/services/url_opener.h"
#include "engine/ui/image.h"

class MyRate final : public engine::Component {
 public:
  static constexpr const char* stringratee = "_isRate";

  static MyRate* GetInstance();

  engine::Ref<engine::GameObject> dialog;
  std::array<engine::Ref<engine::Image>, 5> _star;
  engine::Ref<engine::GameObject> Confirm;
  engine::Ref<engine::GameObject> Close;
  // [0] star off, [1] star on; without sprites the stars are tinted. Both
  // tints stand out from a dark dialog (3:1 and more), the unlit one too.
  std::array<engine::SpritePtr, 2> _startImage;
  std::array<engine::Color, 2> starColors{engine::Color(0.58f, 0.58f, 0.6f, 1), engine::Color(1, 0.8f, 0.1f, 1)};

  int _numberstar = 0;
  bool _isRateOnThisSection = false;

  static int _isRate();
  static void Set_isRate(int value);

  void Show();
  engine::Routine ShowDelay(float seconds);
  void ButtonClicked(int star);
  void ButtonClicked0() { ButtonClicked(0); }
  void ButtonClicked1() { ButtonClicked(1); }
  void ButtonClicked2() { ButtonClicked(2); }
  void ButtonClicked3() { ButtonClicked(3); }
  void ButtonClicked4() { ButtonClicked(4); }
  // Acts once per opening of the dialog.
  void ButtonClickedOK();
  void ButtonClickedClose() { CloseRate(); }
  void CloseRate();
  void Rate();

  bool shown() const { return dialog && dialog->activeSelf(); }
  bool starOn(int i) const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine RevealButtons();
  engine::Routine ConfirmGood(int star);
  engine::Routine ConfirmLow(int star);
  void PaintStars(int upTo);

  static inline engine::Ref<MyRate> instance_;
  bool confirmed_ = false;
};

// An older rate dialog with rate, no-rate and contact controls; nothing in
// the collection opens it.
class Rate final : public engine::Component {
 public:
  static Rate* instance() { return instance_.get(); }
  static inline bool _isRating = false;
  static inline int _stateIAP = 0;

  engine::Ref<engine::GameObject> dialog;
  engine::Ref<engine::GameObject> selected;

  void Show();
  void Close();
  void GoToStore();
  void EmailUs();
  engine::Routine SetWIN();
  void CheckTouchDown();
  void checkSceneObject(engine::GameObject* selected);

  // The mail EmailUs composes.
  static engine::MailDraft FeedbackMail();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<Rate> instance_;
  bool shown_ = false;
};
