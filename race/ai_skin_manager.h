/*
 * Holds the material and texture lists that the skin draw works on, and the instance other code
 * reaches through instance(). Nothing in the class fills the lists; an empty skins or colors list
 * makes its random getter return null.
 */
#pragma once
// Dresses the computer runners in distinct random skins at every search.
#include <memory>
#include <vector>

#include "engine/object/component.h"
#include "race/theme_manager.h"

namespace engine {
class Material;
class Texture2D;
}  // namespace engine

namespace race {

class AiSkinManager final : public engine::Component {
 public:
  static constexpr int MAXCHARACTERCOUNT = 4;
  static AiSkinManager* instance() { return instance_.get(); }
  static void ClearInstance() { instance_.reset(); }

  // One skin is drawn per entry; a null entry uses up a draw but is not painted.
  std::vector<std::shared_ptr<engine::Material>> aiMaterials;
  std::vector<std::shared_ptr<engine::Texture2D>> skins;
  std::vector<std::shared_ptr<engine::Texture2D>> colors;
  MaterialColorPair materialColorPair;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void GenerateRandomSkins();
  std::shared_ptr<engine::Texture2D> GetRandomSkin() const;
  std::shared_ptr<engine::Texture2D> GetRandomColor() const;
  static bool CheckItemInList(const std::vector<std::shared_ptr<engine::Texture2D>>& list,
                              const std::shared_ptr<engine::Texture2D>& texture);
  int GetRandomize() const { return 100; }
  int GetCharacterId() const;

 private:
  // Level creation changes no skins: the draw hangs on the search event.
  void OnLevelCreated(class RunInHouseLevel*) {}
  static inline engine::Ref<AiSkinManager> instance_;
};

}  // namespace race
