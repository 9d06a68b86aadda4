#pragma once
// Who sees a finger first and who owns it, when several touch controllers
// watch the same screen.
//
// A touch key is a finger id or a mouse button number, in one key space:
// finger 0 and mouse button 0 are the same key for ownership.
//
// The scheduler and the usage manager are placed by the scene; without them
// every static call is a safe no-op (controllers then run themselves, and no
// finger is ever owned). The layer registry creates itself on first use.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/editor/multi_value_dictionary.h"
#include "engine/input/input.h"
#include "engine/object/component.h"

namespace UniButton {

class TouchButtonController;

// Runs every registered controller once per frame, highest priority first.
class TouchControllerScheduler : public engine::Component {
 public:
  static inline engine::Ref<TouchControllerScheduler> ms_oInstance;

  static bool TryToRegister(TouchButtonController* a_rTouchController);
  static bool TryToUnregister(TouchButtonController* a_rTouchController);
  static void OnUpdateSorting(TouchButtonController* a_rTouchController);

  // Higher layer id first, then higher sorting order; equal ones keep their registration order.
  static bool RunsBefore(const TouchButtonController& a, const TouchButtonController& b);

  void Awake() override;
  void Update() override;
  // One frame of the walk (the frame loop calls it through Update).
  void RunControllers();

  std::vector<engine::Ref<TouchButtonController>> touchControllersSortedByPriorities;
  bool isSortingDirty = false;
};

using TouchControllerSet = UniEditor::MultiValueDictionary<int, TouchButtonController*>;

// Which controllers use which touch key, shared or exclusively.
class TouchUsageManager : public engine::Component {
 public:
  static inline engine::Ref<TouchUsageManager> ms_oInstance;

  static void StartUseTouch(int a_iFingerId, TouchButtonController* a_rCallerComponent, bool a_bExclusively);
  static void StopUseTouch(int a_iFingerId, TouchButtonController* a_rCallerComponent);
  static bool IsTouchUsedExclusively(int a_iFingerId);
  // Cancels the other users of the key. With `onlyThoseSortedHigher` only users
  // whose sorting order is greater than the caller's are cancelled (layers are
  // not compared); the flag has always carried the name "lesser priority".
  static void CancelOtherUsedTouches(int a_iFingerId, TouchButtonController* a_rCallerComponent,
                                     bool onlyThoseSortedHigher);

  void Awake() override;
  void OnDestroy() override;

  TouchControllerSet usedTouches;
  TouchControllerSet usedExclusivelyTouches;
};

// Named touch layers; a layer's id is its place in the list (0 is the bottom).
class TouchLayer : public engine::Component {
 public:
  static inline engine::Ref<TouchLayer> ms_oInstance;

  static int TouchLayerNameToID(const std::string& a_oTouchLayerName);
  static std::string TouchLayerIDToName(int a_iTouchLayerID);
  static void AddLayerOnTop(const std::string& a_oTouchLayerName);
  static void RemoveLayer(const std::string& a_oTouchLayerName);

  void Awake() override;

  std::unordered_map<std::string, int> touchLayerIDByName;
  std::vector<std::string> touchLayerNames;

 private:
  static TouchLayer& Registry();
  void Renumber();
};

struct TouchUtility {
  static inline bool deactivateMultiTouch = false;
  static bool MultiTouchEnabled();
  static std::optional<engine::Touch> TryGetTouchByFingerId(int a_iFingerId);
};

}  // namespace UniButton
