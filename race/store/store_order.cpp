/*
 * Decides which cards a player owns and in what order a tab shows them. Purchases are one string
 * of tokens per type in DataStorage, and the sorting works on pointers, so the caller's cards stay
 * in place.
 */
#include "race/store/store_order.h"

#include <algorithm>

#include "core/data_storage.h"
#include "race/run_s2_remote_settings.h"

namespace race::GameUI {

std::string PurchasedStoreItemsKey(StoreItemType type) { return RunS2PlayerPrefKeys::PurchasedStoreItems(type); }
std::string StoreItemInUseKey(StoreItemType type) { return RunS2PlayerPrefKeys::StoreItemInUse(type); }

std::string PurchaseToken(int itemId) { return "_" + std::to_string(itemId) + "_"; }

bool IsOwned(const StoreCardData& card, std::string_view storedPurchases) {
  if (card.price == 0 || card.defaultItem) return true;
  return storedPurchases.find(PurchaseToken(card.itemId)) != std::string_view::npos;
}

std::string StoredPurchases(StoreItemType type) {
  return DataStorage().GetValue(PurchasedStoreItemsKey(type), "");
}

std::vector<const StoreCardData*> StoreOrder(std::vector<const StoreCardData*> cards,
                                             const std::function<bool(const StoreCardData&)>& owned) {
  // Without a callback only free and default cards count as owned.
  auto isOwned = [&](const StoreCardData* c) { return owned ? owned(*c) : (c->price == 0 || c->defaultItem); };
  std::stable_sort(cards.begin(), cards.end(), [](const StoreCardData* a, const StoreCardData* b) { return a->price < b->price; });
  // Running after the price sort, this puts owned cards first and keeps price order inside each
  // group: prices 0, 50 and 100 with the 100 bought give 0, 100, 50.
  std::stable_partition(cards.begin(), cards.end(), isOwned);
  if (!cards.empty()) {
    auto front = std::find_if(cards.begin(), cards.end(), [](const StoreCardData* c) { return c->defaultItem; });
    if (front == cards.end()) front = cards.begin();
    // Moves one card to the front and shifts those before it back by one.
    std::rotate(cards.begin(), front, front + 1);
  }
  return cards;
}

int DefaultIdInOrder(const std::vector<const StoreCardData*>& ordered) {
  int id = 0;
  for (const StoreCardData* c : ordered)
    if (c->defaultItem) id = c->itemId;
  return id;
}

}  // namespace race::GameUI
