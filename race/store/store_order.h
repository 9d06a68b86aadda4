#pragma once
// Ownership tokens and the order of a tab's cards.
//
// A bought item is stored as "_" + id + "_" appended to the type's string
// under "PurchasedStoreItems_<Type>", so "_12_" owns item 12 and not item 1.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "race/store/store_catalog.h"

namespace race::GameUI {

std::string PurchasedStoreItemsKey(StoreItemType type);  // "PurchasedStoreItems_Tshirt", ...
std::string StoreItemInUseKey(StoreItemType type);       // "StoreItemInUse_Tshirt", ...

std::string PurchaseToken(int itemId);
// Free and default items are owned without a token.
bool IsOwned(const StoreCardData& card, std::string_view storedPurchases);
// The stored purchases of a type.
std::string StoredPurchases(StoreItemType type);

// Price ascending; within that, owned before unowned; then the first default
// card (or the first card when none is) moved to the front. Stable throughout.
std::vector<const StoreCardData*> StoreOrder(std::vector<const StoreCardData*> cards,
                                             const std::function<bool(const StoreCardData&)>& owned = {});
// The id of the last default card of an ordered tab, 0 when none is.
int DefaultIdInOrder(const std::vector<const StoreCardData*>& ordered);

}  // namespace race::GameUI
