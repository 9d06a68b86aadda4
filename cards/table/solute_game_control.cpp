#include "cards/table/solute_game_control.h"

#include "cards/table/layout.h"
#include "core/static_instance.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"

namespace cards {

void SoluteGameControl::Awake() {
  Instance = this;
  if (!m_Camera) m_Camera = engine::Ref<engine::Camera>(gameObject().GetComponent<engine::Camera>());
  InitGameData();
}

void SoluteGameControl::OnDestroy() {
  core::ReleaseStaticInstance(Instance, *this);
}

void SoluteGameControl::InitGameData() {
  float w = 1, h = 1.4f;
  if (m_SpriteCard) {
    const engine::Bounds b = m_SpriteCard->bounds();
    w = b.size().x;
    h = b.size().y;
  }
  const float screenW = engine::Screen::width() > 0 ? static_cast<float>(engine::Screen::width()) : 540.0f;
  const float screenH = engine::Screen::height() > 0 ? static_cast<float>(engine::Screen::height()) : 960.0f;
  // Laid out in the panels' portrait area: on a taller screen the whole
  // screen would put the foundations under the top bar, on a wider one the
  // columns would run past the bottom bar and off the screen.
  const TableArea area = TableAreaOf(screenW, screenH);
  cards::InitGameData(area.width, area.height, w, h, m_PrefabCardScale);
  if (engine::Camera* camera = m_Camera.get()) camera->SetOrthographic(true);
  FitCamera();
}

void SoluteGameControl::LateUpdate() {
  if (engine::Screen::width() != screenWidth_ || engine::Screen::height() != screenHeight_) FitCamera();
}

void SoluteGameControl::FitCamera() {
  screenWidth_ = engine::Screen::width();
  screenHeight_ = engine::Screen::height();
  engine::Camera* camera = m_Camera.get();
  if (!camera || screenWidth_ <= 0 || screenHeight_ <= 0) return;
  const float screenH = static_cast<float>(screenHeight_);
  // At the start the whole screen shows at 100 pixels a unit, centred on the
  // area. A window that changes shape keeps the table laid out as it was and
  // zooms it so that it fills the panels' new area, as the panels do.
  const float areaNow = TableAreaOf(static_cast<float>(screenWidth_), screenH).height;
  camera->SetOrthographicSize(screenH / 200 * SoliteGameData::SCREEN_HEIGHT / areaNow);
}

}  // namespace cards
