#pragma once
// The look of the level: shared materials recoloured at every race, the
// background planes, the arrow sprites, and the texture-to-colour table that
// gives each runner its display colour.
#include <memory>
#include <vector>

#include "engine/math/math.h"
#include "engine/object/component.h"

namespace engine {
class Material;
class Texture2D;
class Sprite;
class GameObject;
}  // namespace engine

namespace race {

struct MatColorPair {
  std::shared_ptr<engine::Texture2D> texture;
  engine::Color color{1, 0, 0, 1};
};

struct MaterialColorPair {
  std::vector<MatColorPair> colors;
  // The colour of the first entry with this texture; red when there is none.
  engine::Color GetColorOfTexture(const std::shared_ptr<engine::Texture2D>& texture) const;
};

struct LevelTheme {
  std::shared_ptr<engine::Texture2D> sideTexture, groundTexture, bgTexture;
  engine::Color onlyOneColor{1, 1, 1, 1}, gradientTopColor{1, 1, 1, 1}, gradientBottomColor{1, 1, 1, 1};
};

struct LevelNewTheme {
  engine::Color groundColor{1, 1, 1, 1}, sideLineColor{1, 1, 1, 1}, capsuleColor{1, 1, 1, 1};
  std::shared_ptr<engine::Texture2D> bgTexture;
  engine::Color onlyOneColor{1, 1, 1, 1}, gradientTopColor{1, 1, 1, 1}, gradientBottomColor{1, 1, 1, 1};
};

class ThemeManager final : public engine::Component {
 public:
  using MaterialPtr = std::shared_ptr<engine::Material>;
  using Sprites = std::vector<std::shared_ptr<engine::Sprite>>;

  static ThemeManager* instance() { return instance_.get(); }
  static void ClearInstance() { instance_.reset(); }

  engine::Ref<engine::GameObject> bgPlaneTileTexture, bgPlaneOneColor, bgPlaneGradinet;
  std::vector<LevelTheme> themes;
  int themeIndex = 0;
  MaterialPtr sideMaterial, groundMaterial, bgMaterialTileTexture, bgMaterialOneColor, bgMaterialGradient;
  std::vector<LevelNewTheme> newThemes;
  MaterialPtr newGroundMaterial, newSideLineMaterial, newCapsuleMaterial, newBgMaterialTileTexture,
      newBgMaterialOneColor, newBgMaterialGradient;
  int fakeIndex = 0;
  bool randomBG = false;
  Sprites greenArrows, blueArrows, redArrows;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void ChangeTheme();
  void ChangeNewTheme();
  void ChangeBackgroundType(int type);

 private:
  void ShowPlane(int index);
  static inline engine::Ref<ThemeManager> instance_;
};

}  // namespace race
