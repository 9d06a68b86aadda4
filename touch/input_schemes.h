#pragma once
// Named logical inputs over keys, the engine's named buttons and its axes,
// grouped into schemes that are switched on and off by name, and the key
// controller that presses a logical button from such named inputs.
//
// The names of the active schemes outlive scene loads: a scheme activated
// once is active again in every later scene whose manager has one of that name.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/object/component.h"
#include "touch/button.h"

namespace UniButton {

// One source of a logical input, with an optional real-time auto-repeat.
class InputButtonMapping : public engine::Component {
 public:
  bool repeat = false;
  float repeatDelay = 0.01f;

  // A press this frame, or a repeat.
  bool GetButtonDown();
  virtual bool GetButton() { return false; }
  virtual float GetAxisValue() { return 0; }
  // The per-frame step, run at most once a frame by whichever reader comes first.
  void Refresh();
  void Update() override { Refresh(); }

 protected:
  virtual bool SourceButtonDown() { return false; }
  virtual void StepSource() {}

 private:
  float repeatRemainingTime = 0.01f;
  bool triggerRepeat = false;
  int refreshedFrame_ = -1;
};

class InputButtonMapping_KeyCode : public InputButtonMapping {
 public:
  engine::KeyCode keyCode = engine::KeyCode::None;
  bool GetButton() override;

 protected:
  bool SourceButtonDown() override;
};

class InputButtonMapping_Button : public InputButtonMapping {
 public:
  std::string buttonName;
  bool GetButton() override;

 protected:
  bool SourceButtonDown() override;
};

class InputButtonMapping_Axis : public InputButtonMapping {
 public:
  enum class EAxisDirection { Positive = 0, Negative = 1 };
  struct ConcurentialAxis {
    std::string name;
  };
  std::string axisName;
  EAxisDirection axisDirection = EAxisDirection::Positive;
  float deadZone = 0;
  std::vector<ConcurentialAxis> concurentialAxes;
  float concurentialAxisTreshold = 0.1f;

  bool GetButton() override;
  // The axis value (no dead zone), or 0 while a competing axis wins.
  float GetAxisValue() override;

 protected:
  bool SourceButtonDown() override { return buttonDown; }
  void StepSource() override;

 private:
  bool CompetitorWins() const;
  bool buttonWasPressed = false;
  bool buttonDown = false;
};

class InputButtonMappingList : public engine::Component {
 public:
  std::vector<engine::Ref<InputButtonMapping>> inputButtonMappings;
  bool GetButtonDown();
  bool GetButton();
  float GetAxisValue();
};

class InputMappingScheme : public engine::Component {
 public:
  std::vector<engine::Ref<InputButtonMappingList>> inputButtonMappingLists;
  // Builds the table by list name (their objects' names); the scene calls it again after adding lists.
  void BuildTable();
  void Awake() override { BuildTable(); }
  bool GetButtonDown(const std::string& a_oButtonName);
  bool GetButton(const std::string& a_oButtonName);
  float GetAxisValue(const std::string& axisName);

 private:
  InputButtonMappingList* Find(const std::string& name) const;
  std::unordered_map<std::string, engine::Ref<InputButtonMappingList>> inputButtonMappingListsByName;
};

class InputManager : public engine::Component {
 public:
  static InputManager* Instance() { return ms_oInstance.get(); }
  // Insertion-ordered, for the whole run.
  static inline std::vector<std::string> ms_oActiveInputMappingSchemeNames;

  std::vector<engine::Ref<InputMappingScheme>> inputMappingSchemes;

  static void ActivateScheme(const std::string& name, bool active);
  static bool IsSchemeNameActive(const std::string& name);
  // Without a manager these answer false or 0.
  static bool GetButtonDown(const std::string& name);
  static bool GetButton(const std::string& name);
  static float GetAxisValue(const std::string& name);

  // Builds the table by scheme name and activates the schemes named in the run's set.
  void BuildTable();
  void Awake() override;
  const std::vector<engine::Ref<InputMappingScheme>>& CurrentSchemes() const { return currentInputMappingSchemes; }

 private:
  static inline engine::Ref<InputManager> ms_oInstance;
  InputMappingScheme* SchemeNamed(const std::string& name) const;
  std::unordered_map<std::string, engine::Ref<InputMappingScheme>> inputMappingSchemesByName;
  std::vector<engine::Ref<InputMappingScheme>> currentInputMappingSchemes;
};

class InputMappingSchemeSelector_Base : public engine::Component {
 public:
  void Awake() override;

 protected:
  virtual bool ShouldSelect() const = 0;
};

class InputMappingSchemeSelector_Always : public InputMappingSchemeSelector_Base {
 protected:
  bool ShouldSelect() const override { return true; }
};

class InputMappingSchemeSelector_ByPlatform : public InputMappingSchemeSelector_Base {
 public:
  bool invert = false;
  std::vector<std::string> runtimePlatforms;
  // "Android" on a mobile build, "LinuxPlayer" on the desktop; tests may set one.
  static std::string CurrentPlatform();
  static inline std::optional<std::string> platformOverride;

 protected:
  bool ShouldSelect() const override;
};

// Presses its button when any of its named inputs goes down, releases it when
// none is held; a toggle button flips on every press of a key, so it comes
// back up as well.
class KeyButtonController : public engine::Component {
 public:
  engine::Ref<Button> controlledButton;
  std::vector<std::string> keys;
  void Cancel();
  bool ButtonEnabled() const { return buttonEnabled; }

  void OnEnable() override { buttonEnabled = true; }
  void OnDisable() override;
  void Update() override;

 private:
  bool buttonEnabled = false;
};

struct InputLayer {
  static inline std::vector<std::string> ms_oInactiveInputLayerNames;
  static void Activate(const std::string& name, bool active);
  static bool IsActive(const std::string& name);
};

}  // namespace UniButton
