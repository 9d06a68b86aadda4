#pragma once
// The store's cards as data ("race/store_cards.json"), readable before any
// store screen exists, so that a runner dressed on its first frame finds its
// shirt whatever order the scene starts in.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/ui_types.h"
#include "race/race_types.h"

namespace race::GameUI {

inline constexpr int kStoreItemTypeCount = 3;

struct StoreCardData {
  StoreItemType itemType = StoreItemType::Tshirt;
  int itemId = 0;
  int price = 0;
  bool defaultItem = false;
  std::string title;                 // shown on the card, through the race texts when it is a key
  engine::Color color{1, 1, 1, 1};   // the shirt's colour, or the card art's tint
  std::shared_ptr<engine::Texture2D> tshirtTexture;  // shirts only
  int animationClipId = 0;           // dances only
  int characterTemplateId = 0;       // characters only
};

class StoreCatalog {
 public:
  static constexpr const char* kResourcePath = "race/store_cards";

  // The cards from the resource, read once; a broken or incomplete resource is
  // logged and the built-in cards stand in, so every type has a card and the
  // shirt with id 2 exists.
  static const std::vector<StoreCardData>& Cards();
  static std::vector<StoreCardData> FromJson(std::string_view text, std::string_view source);
  static std::vector<StoreCardData> BuiltIn();

  static const StoreCardData* Find(StoreItemType type, int itemId);
  static std::vector<const StoreCardData*> OfType(StoreItemType type);
  // The id of the type's last default card in the store's order, 0 without one.
  static int DefaultItemId(StoreItemType type);

  // Forces the next Cards() to read again (tests).
  static void Reload();
};

}  // namespace race::GameUI
