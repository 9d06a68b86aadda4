#pragma once
// The cosmetics store: one tab per item type, a grid of cards per tab, a
// preview and a buy button. Prices are in gold; the free-gold button adds 75.
// Owned items are stored as tokens per type, the item in use as an id.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "race/store/store_catalog.h"

namespace engine {
class Animator;
class Material;
}  // namespace engine

namespace race::GameUI {

class StoreItemScript : public engine::Component {
 public:
  int itemId = 0;
  StoreItemType itemType = StoreItemType::Tshirt;
  int price = 0;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Image> itemTexture;
  engine::Color selectedItemColor{1, 0.8f, 0.3f, 1};
  engine::Color unselectedItemColor{0.85f, 0.88f, 0.95f, 1};
  engine::Ref<engine::Text> useText;
  engine::Ref<engine::GameObject> pricePanel;
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::GameObject> lockedPanel;
  engine::Ref<engine::GameObject> lockIcon;
  bool defaultItem = false;
  std::shared_ptr<engine::Texture2D> tshirtTexture;
  int animationClipId = 0;
  int characterTemplateId = 0;

  // Takes the card's values from the catalogue's data.
  void SetData(const StoreCardData& data);
  StoreCardData data() const;

  void UpdateUi();
  void ItemSelected(bool value);
  void ItemPurchased();
  bool selected() const { return selected_; }

 private:
  bool selected_ = false;
};

class StoreModelScript : public engine::Component {
 public:
  struct Character {
    int id = 0;
    engine::Ref<engine::GameObject> model;
  };
  // The preview models' shirt material: its main texture is the shirt they wear.
  std::shared_ptr<engine::Material> material;
  // Each model carries an animator with "Idle" and "Dance Tree" (float "DanceType").
  std::vector<Character> characters;
  // Where the models stand and are filmed: shown only while the preview is.
  engine::Ref<engine::GameObject> stage;

  void SetActiveCharacter(int charId);
  void SetCharacterTexture(const std::shared_ptr<engine::Texture2D>& texture);
  void PlayAnimation(int id);
  void StopAnimation();
  int activeCharacter() const { return activeCharacter_; }
  // The state the preview plays: "Idle" or "Dance Tree" with its dance id.
  const std::string& playingState() const { return state_; }
  int danceType() const { return danceType_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Animator* ActiveAnimator() const;
  int activeCharacter_ = -1;
  std::string state_ = "Idle";
  int danceType_ = 0;
};

struct ItemTypeData {
  StoreItemType type = StoreItemType::Tshirt;
  engine::Ref<engine::EventTrigger> tab;
  engine::Ref<engine::GameObject> itemContainer;
  std::vector<engine::Ref<StoreItemScript>> Items;
  int DefaultItemId = 0;

  void Initialize(int tabIndex);
};

class StoreManager : public engine::Component {
 public:
  static constexpr int kFreeGold = 75;
  static StoreManager* Instance() { return instance_.get(); }

  std::vector<ItemTypeData> typeDatas;
  engine::Color selectedTabColor{1, 0.75f, 0.25f, 1};
  engine::Color unselectedTabColor{0.3f, 0.35f, 0.5f, 1};
  engine::Vector2 selectedTabSize{160, 64};
  engine::Vector2 unselectedTabSize{150, 56};
  engine::Ref<StoreModelScript> storeModel;
  engine::Ref<engine::Button> buyButton;
  engine::Ref<engine::Text> buyButtonPriceText;
  engine::Ref<engine::Button> coinRewardButton;

  void InitializeStore();
  void SelectTab(int tabIndex);
  void OnItemClicked(StoreItemScript* storeItem);
  void SelectItem(StoreItemScript* storeItemScript);
  void UpdateBuyButton();
  void PurchaseItem(StoreItemScript* storeItem);
  void AddFreeGold();
  static bool IsItemPurchased(const StoreItemScript& itemScript);
  // The stored id, else the type's default; works before any store screen starts.
  static int ItemIdInUse(StoreItemType itemType);
  static void UseItem(const StoreItemScript& storeItem);
  StoreItemScript* GetItemWithData(StoreItemType itemType, int itemId) const;
  // The shirt in use, from the cards' data, so a runner dressed on its first frame finds it.
  static std::shared_ptr<engine::Texture2D> TshirtInUse();
  static int AnimationInUse() { return ItemIdInUse(StoreItemType::Animation); }
  static int CharacterInUse() { return ItemIdInUse(StoreItemType::Character); }
  void AdManager_OnRewardedReady();
  void UpdateUi() { UpdateBuyButton(); }

  StoreItemScript* selectedStoreItem() const { return _selectedStoreItem.get(); }
  int selectedTab() const { return selectedTab_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnGoldChanged(int gold);

  static inline engine::Ref<StoreManager> instance_;
  engine::Ref<StoreItemScript> _selectedStoreItem;
  int selectedTab_ = 0;
  bool initialized_ = false;
};

}  // namespace race::GameUI
