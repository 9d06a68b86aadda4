/*
 * Puts skin textures on the runners' materials when a search starts. Start subscribes
 * GenerateRandomSkins to the search event and OnDestroy takes the same listeners off again. The
 * draw works on a pool rebuilt at each call, so no draw depends on the one before.
 */
#include "race/ai_skin_manager.h"

#include <algorithm>

#include "engine/random/random.h"
#include "engine/render/material.h"
#include "race/race_screen_calls.h"
#include "race/run_s2_game_manager.h"

namespace race {

void AiSkinManager::Awake() { instance_ = this; }

void AiSkinManager::Start() {
  RunS2GameManager::LevelCreatedEvent.AddListener(this, &AiSkinManager::OnLevelCreated);
  RunS2GameManager::StartSearchingEvent.AddListener(this, &AiSkinManager::GenerateRandomSkins);
}

void AiSkinManager::OnDestroy() {
  RunS2GameManager::LevelCreatedEvent.RemoveListener(this, &AiSkinManager::OnLevelCreated);
  RunS2GameManager::StartSearchingEvent.RemoveListener(this, &AiSkinManager::GenerateRandomSkins);
  // A manager that woke later has taken over the reference, which must then outlive this one.
  if (instance_.get() == this) instance_.reset();
}

bool AiSkinManager::CheckItemInList(const std::vector<std::shared_ptr<engine::Texture2D>>& list,
                                    const std::shared_ptr<engine::Texture2D>& texture) {
  return std::find(list.begin(), list.end(), texture) != list.end();
}

std::shared_ptr<engine::Texture2D> AiSkinManager::GetRandomSkin() const {
  if (skins.empty()) return nullptr;
  // The list size is the upper bound, so Range has to leave that bound out for the index to stay
  // inside the list.
  return skins[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(skins.size())))];
}

std::shared_ptr<engine::Texture2D> AiSkinManager::GetRandomColor() const {
  if (colors.empty()) return nullptr;
  return colors[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(colors.size())))];
}

int AiSkinManager::GetCharacterId() const { return engine::Random::Range(1, 4); }

void AiSkinManager::GenerateRandomSkins() {
  const std::shared_ptr<engine::Texture2D> shirt = ScreenCalls().TshirtInUse ? ScreenCalls().TshirtInUse() : nullptr;
  // Textures still free to draw: the player's shirt and every drawn one are taken out.
  std::vector<std::shared_ptr<engine::Texture2D>> free;
  for (const auto& skin : skins)
    if (skin != shirt && !CheckItemInList(free, skin)) free.push_back(skin);
  std::vector<std::shared_ptr<engine::Texture2D>> drawn;
  for (size_t i = 0; i < aiMaterials.size(); ++i) {
    // With fewer distinct skins than runners the draw repeats skins instead of looping for ever.
    if (free.empty()) {
      // This fallback draws from the full list, the player's shirt included. With five distinct
      // skins, one of them the shirt, and six materials, the first four get different skins and
      // the last two any of the five.
      drawn.push_back(GetRandomSkin());
      continue;
    }
    const size_t pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(free.size())));
    drawn.push_back(free[pick]);
    free.erase(free.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  // An entry of drawn is null when skins is empty; the material then keeps its texture.
  for (size_t i = 0; i < aiMaterials.size(); ++i)
    if (aiMaterials[i] && drawn[i]) aiMaterials[i]->SetMainTexture(drawn[i]);
}

}  // namespace race
