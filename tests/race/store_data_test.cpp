/*
 * Checks the store's data rules apart from its screen: which cards count as owned, in what order a
 * tab shows them, and how the catalog is read from JSON. Ownership and order are tested on cards
 * built in memory. The catalog tests read the real resource once and then feed broken text to the
 * parser, which must drop a bad card without losing the good ones.
 */
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/testing/test_world.h"
#include "race/store/store_catalog.h"
#include "race/store/store_order.h"

namespace race::GameUI {
namespace {

// Sets only the fields that ownership and order depend on; the others keep their defaults.
StoreCardData Card(int id, int price, bool isDefault = false) {
  StoreCardData c;
  c.itemId = id;
  c.price = price;
  c.defaultItem = isDefault;
  return c;
}

TEST(StoreOwnership, TokensMatchWholeIds) {
  struct Case {
    int id, price;
    bool isDefault;
    const char* stored;
    bool owned;
  };
  // A purchase is stored as the id with an underscore on both sides. That is why id 1 is not found
  // in "_12_", nor in "_11_1", where the closing underscore is absent. Free and default cards are
  // owned even with nothing stored.
  const Case cases[] = {
      {1, 100, false, "_12_", false}, {12, 100, false, "_12_", true}, {3, 100, false, "_12__3_", true},
      {2, 100, false, "_12__3_", false}, {5, 0, false, "", true},       {6, 100, true, "", true},
      {7, 100, false, "", false},        {1, 100, false, "_11_1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsOwned(Card(c.id, c.price, c.isDefault), c.stored), c.owned) << c.id << " " << c.stored;
  EXPECT_EQ(PurchasedStoreItemsKey(StoreItemType::Tshirt), "PurchasedStoreItems_Tshirt");
  EXPECT_EQ(StoreItemInUseKey(StoreItemType::Character), "StoreItemInUse_Character");
  EXPECT_EQ(PurchaseToken(12), "_12_");
}

TEST(StoreOrderTest, PriceThenOwnedThenTheFirstDefaultInFront) {
  const StoreCardData a = Card(1, 300), b = Card(2, 100), c = Card(3, 100), d = Card(4, 0), e = Card(5, 500, true),
                      f = Card(6, 300, true);
  // The order works on pointers to the cards, so the cards above must outlive both lists.
  const std::vector<const StoreCardData*> cards{&a, &b, &c, &d, &e, &f};
  auto ids = [](const std::vector<const StoreCardData*>& v) {
    std::vector<int> out;
    for (auto* x : v) out.push_back(x->itemId);
    return out;
  };
  // Owned: free, defaults and bought 3. Price order d(0) b c(100) a f(300) e(500); owned first keeps that order.
  const auto ordered = StoreOrder(cards, [](const StoreCardData& x) { return x.price == 0 || x.defaultItem || x.itemId == 3; });
  // By price the ids run 4,2,3,1,6,5, with equal prices keeping their given order. Moving the
  // owned ones forward gives 4,3,6,5,2,1, and bringing the first default, 6, to the front gives
  // the expected list.
  EXPECT_EQ(ids(ordered), (std::vector<int>{6, 4, 3, 5, 2, 1}));
  EXPECT_EQ(DefaultIdInOrder(ordered), 5);  // the last default, while the first one leads the tab
  EXPECT_EQ(ids(StoreOrder({&a, &b})), (std::vector<int>{2, 1}));  // no default: the cheapest stays first
  // Zero stands for a tab without a default card.
  EXPECT_EQ(DefaultIdInOrder(StoreOrder({&a, &b})), 0);
  EXPECT_TRUE(StoreOrder({}).empty());
}

TEST(StoreCatalogTest, TheCardsHaveEveryTypeAndTheRunnersShirt) {
  engine::testing::TestWorld world;
  StoreCatalog::Reload();
  engine::ScopedLogCapture log;
  const StoreCardData* shirt = StoreCatalog::Find(StoreItemType::Tshirt, 2);
  ASSERT_NE(shirt, nullptr);
  EXPECT_NE(shirt->tshirtTexture, nullptr);
  // A type without cards would leave its store tab empty.
  for (int t = 0; t < kStoreItemTypeCount; ++t) EXPECT_FALSE(StoreCatalog::OfType(static_cast<StoreItemType>(t)).empty());
  EXPECT_EQ(StoreCatalog::DefaultItemId(StoreItemType::Tshirt), 2);
  EXPECT_FALSE(log.ContainsError());
}

TEST(StoreCatalogTest, BrokenCardsAreRefusedOneByOne) {
  engine::ScopedLogCapture log;
  // Text that ends too early, or whose cards are not a list, gives an empty result and an error in
  // the log.
  EXPECT_TRUE(StoreCatalog::FromJson("{\"cards\":[", "broken").empty());
  EXPECT_TRUE(StoreCatalog::FromJson("{\"cards\":{}}", "broken").empty());
  const auto cards = StoreCatalog::FromJson(
      R"({"cards":[{"type":"Hat","id":1,"price":5},{"type":"Tshirt","id":1,"price":-5},
                   {"type":"Tshirt","id":1,"price":5,"color":"#zz0000"},{"type":"Tshirt","id":1,"price":9}]})",
      "partial");
  ASSERT_EQ(cards.size(), 1u);  // bad type, negative price and a second id 1 are skipped
  // Optional fields of the wrong kind keep their defaults.
  const auto odd = StoreCatalog::FromJson(
      R"({"cards":[{"type":"Animation","id":4,"price":1,"title":7,"default":"yes","animation":"two","character":[1]}]})",
      "odd");
  ASSERT_EQ(odd.size(), 1u);
  EXPECT_EQ(odd[0].title, "");
  EXPECT_FALSE(odd[0].defaultItem);
  EXPECT_EQ(odd[0].animationClipId, 0);
  // The first card accepted with an id wins: the price is 5, not the 9 of the later card with the
  // same id.
  EXPECT_EQ(cards[0].price, 5);
  EXPECT_EQ(cards[0].color.r, 1.0f);  // an unreadable colour keeps white
  // The capture covers all four FromJson calls of this test, so the count includes the two
  // unreadable texts as well as the refused cards.
  EXPECT_GE(log.Count(engine::LogLevel::Error), 4);
}

}  // namespace
}  // namespace race::GameUI
