#include "shell/my_tip_view.h"

#include "core/static_instance.h"
#include "engine/object/game_object.h"
#include "engine/routine/routine.h"

namespace {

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
  StartCoroutine(HideAfter(toast, seconds));
}

bool MyTipView::showing() const { return toast && toast->activeSelf(); }
std::string MyTipView::text() const { return lblText ? lblText->text() : std::string(); }
