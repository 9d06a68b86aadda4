/*
 * Each component asks DeviceHelper in Start and applies one of its scene-set variants. None of
 * them checks again, so a later change of screen shape goes unnoticed.
 */
#include "core/layout/layout_by_device.h"

#include "core/layout/device_helper.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

void ActivateByDevice::Start() {
  const bool tall = DeviceHelper::IsIPhoneX();
  for (auto& go : normal)
    if (go) go->SetActive(!tall);
  // Runs second, so an object in both lists ends up as this list says.
  for (auto& go : iphoneXGO)
    if (go) go->SetActive(tall);
}

void PositionByDevice::Start() {
  const engine::Vector3 p = DeviceHelper::IsIPhoneX() ? iphoneXPosition : normalPosition;
  if (isLocal)
    transform().SetLocalPosition(p);
  else
    transform().SetPosition(p);
}

void ScaleByDevice::Start() { transform().SetLocalScale(DeviceHelper::IsIPhoneX() ? iphoneXScale : normalScale); }

void ReferenceResolutionByDevice::Start() {
  if (!canvasScaler) return;
  canvasScaler->SetReferenceResolution(DeviceHelper::IsIPhoneX() ? iphoneXRes : normalRes);
}

void TranslateByDevice::CheckIphoneX() {
  if (!DeviceHelper::IsIPhoneX()) return;
  // Adds to the current position, so every further call moves the rectangle again: an offset of
  // -40 called twice gives -80.
  if (auto* rect = GetComponent<engine::RectTransform>())
    rect->SetAnchoredPosition(rect->anchoredPosition() + iphoneXTranslate);
}
