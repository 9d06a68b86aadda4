/*
 * Shows a short text on a toast panel and hides it after a delay. Each showing brings the panel to
 * the front, sets the text, tries the configured places against the screen's usable controls, and
 * starts a separate timer for the hiding.
 */
#include "shell/my_tip_view.h"

#include "core/static_instance.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/routine/routine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace {

// A rectangle in screen pixels.
struct Box {
  float x0, y0, x1, y1;
  // The comparisons are strict, so boxes that merely share an edge do not overlap: x ranges 0 to
  // 10 and 10 to 20 count as clear.
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box BoxOf(const engine::RectTransform& rect) {
  const auto c = rect.GetWorldCorners();
  return {c[0].x, c[0].y, c[2].x, c[2].y};
}

// Holds its own reference to the panel and checks it after the wait, as the panel may be gone by
// then.
engine::Routine HideAfter(engine::Ref<engine::GameObject> toast, float seconds) {
  co_await engine::WaitForSeconds(seconds);
  if (toast) toast->SetActive(false);
}

}  // namespace

void MyTipView::Awake() { core::ClaimStaticInstance(instance_, *this); }
void MyTipView::OnDestroy() { core::ReleaseStaticInstance(instance_, *this); }

void MyTipView::Start() {
  if (toast) toast->SetActive(false);
}

void MyTipView::ShowTips(const std::string& text, float seconds) {
  MyTipView* view = instance();
  if (!view) return;
  if (view->toast) view->toast->SetActive(true);
  view->Show(text, seconds);
}

void MyTipView::Show(const std::string& text, float seconds) {
  if (toast) toast->transform().SetAsLastSibling();
  if (lblText) lblText->SetText(text);
  PlaceClearOfControls();
  StartCoroutine(HideAfter(toast, seconds));
}

void MyTipView::PlaceClearOfControls() {
  engine::GameObject* panel = toast.get();
  engine::RectTransform* rect = panel ? panel->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect || places.empty()) return;
  // The toast lets every touch through, but a control it hides is one the
  // player can no longer see to press.
  std::vector<Box> controls;
  for (const engine::Selectable* control : engine::FindObjectsOfType<engine::Selectable>()) {
    // The toast's own children are left out, since they would count as covered at every place.
    if (!control->IsInteractable() || control->transform().IsChildOf(panel->transform())) continue;
    if (const auto* r = control->gameObject().GetComponent<engine::RectTransform>()) controls.push_back(BoxOf(*r));
  }
  auto put = [rect](const Place& place) {
    rect->SetAnchorMin(place.anchor);
    rect->SetAnchorMax(place.anchor);
    rect->SetAnchoredPosition(place.position);
  };
  for (const Place& place : places) {
    // The panel is really moved to each candidate before measuring, because its corners follow
    // from its anchors and position.
    put(place);
    const Box box = BoxOf(*rect);
    bool covers = false;
    for (const Box& control : controls) covers = covers || box.Overlaps(control);
    if (!covers) return;
  }
  // The loop has left the panel at the last candidate, so the preferred one must be put back.
  put(places.front());
}

bool MyTipView::showing() const { return toast && toast->activeSelf(); }
std::string MyTipView::text() const { return lblText ? lblText->text() : std::string(); }
