/*
 * Computes the table's geometry from the screen size. InitGameData fills the shared constants and
 * must run first, and again after a size change, because the slot, placement and drop-zone
 * functions read them on each call. Later constants build on earlier ones, starting from the card
 * scale.
 */
#include "cards/table/layout.h"

#include <algorithm>
#include <cmath>

namespace cards {

using namespace SoliteGameData;

void InitGameData(float screenWidth, float screenHeight, float cardWidth, float cardHeight, float templateScale) {
  SCREEN_WIDTH = screenWidth;
  SCREEN_HEIGHT = screenHeight;
  // cardWidth and the hundreds cancel out, leaving templateScale * width / 800 + 0.08: template
  // scale 1 on 540 px gives 0.755. cardWidth must not be zero.
  CARD_SCALE = templateScale * (SCREEN_WIDTH * cardWidth * 100) / (cardWidth * 800 * 100) + 0.08f;
  CARD_WIDTH = cardWidth * CARD_SCALE;
  CARD_HEIGHT = cardHeight * CARD_SCALE;
  CARD_RATIO = CARD_HEIGHT / CARD_PERCENT;
  CARD_RATIO_HEIGHT = CARD_RATIO * 0.5f;
  CARDDRAW_RATIO = CARD_WIDTH / CARDDRAW_PERCENT;
  CARD_PADDING_HEIGHT = CARD_HEIGHT;
  // Seven columns leave eight equal gaps, counting both edges.
  CARD_PADDING_WIDTH = (SCREEN_WIDTH / 100 - 7 * CARD_WIDTH) / 8;
}

TableArea TableAreaOf(float screenWidth, float screenHeight) {
  constexpr float kPanelWidth = 540, kPanelHeight = 960;
  if (screenWidth <= 0 || screenHeight <= 0) return {kPanelWidth, kPanelHeight};
  // The tighter side decides: 1080 x 2400 gives min(2, 2.5) = 2, so 1080 x 1920.
  const float scale = std::min(screenWidth / kPanelWidth, screenHeight / kPanelHeight);
  return {kPanelWidth * scale, kPanelHeight * scale};
}

engine::Vector2 SlotPosition(int k) {
  const float w = CARD_WIDTH, h = CARD_PADDING_HEIGHT, p = CARD_PADDING_WIDTH;
  // Foundations 7 to 10 stand above columns 0 to 3.
  const int c = k < 7 ? k : k - 7;
  const float x = -SCREEN_WIDTH / 200 + p * static_cast<float>(c + 1) + w * static_cast<float>(c) + w / 2;
  return {x, k < 7 ? SCREEN_HEIGHT / 200 - 2.2f * h : SCREEN_HEIGHT / 200 - h};
}

// This works out to the x of column 6; the waste anchor is that of column 5.
engine::Vector2 PositionOrigin() { return {SCREEN_WIDTH / 200 - CARD_PADDING_WIDTH - CARD_WIDTH / 2, SlotPosition(7).y}; }

engine::Vector2 PositionDraw() { return {PositionOrigin().x - CARD_PADDING_WIDTH - CARD_WIDTH, SlotPosition(7).y}; }

engine::Vector3 CardPlacement(int collum, int index, int f) {
  const engine::Vector2 base = SlotPosition(collum);
  const float i = static_cast<float>(index);
  if (collum >= 7 || index < 0) return {base.x, base.y, -i};
  // With f = 2, index 4 lies two half steps and two full ones down, three CARD_RATIO in all.
  const float y = index < f ? base.y - CARD_RATIO_HEIGHT * i
                            : base.y - (CARD_RATIO_HEIGHT * static_cast<float>(f) + CARD_RATIO * static_cast<float>(index - f));
  return {base.x, y, -i};
}

engine::Vector3 WasteFanPlacement(int position, int count) {
  const engine::Vector2 anchor = PositionDraw();
  const float r = CARDDRAW_RATIO;
  int step;  // steps of the fan to the left of the anchor
  if (count <= 3) step = count - 1 - position;
  else step = position >= count - 3 ? count - 1 - position : 2;
  return {anchor.x - r * static_cast<float>(step), anchor.y, -static_cast<float>(position)};
}

bool CheckPosition(const engine::Vector2& position, int des, bool isDes) {
  const engine::Vector2 slot = SlotPosition(des);
  // Neighbouring zones share the gap between them; the caller's search order decides there.
  if (std::abs(position.x - slot.x) > CARD_WIDTH * 0.5f + CARD_PADDING_WIDTH) return false;
  return isDes ? position.y + CARD_HEIGHT > slot.y : position.y < slot.y + CARD_HEIGHT;
}

}  // namespace cards
