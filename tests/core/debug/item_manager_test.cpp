/*
 * Covers the item counter and the frame rate display. Collect is called directly in place of
 * physics contacts, FormatCount is tested on a bare entry, and the on-screen counter is built by
 * stepping a world that has a canvas. The frame rate test relies on the fixed step of the
 * TestWorld.
 */
#include "core/debug/item_manager.h"

#include <gtest/gtest.h>

#include "core/debug/debug_components.h"
#include "engine/testing/test_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

TEST(ItemManagerTest, APickUpCountsOnceForEveryEntryOfItsTag) {
  engine::testing::TestWorld tw;
  auto& manager = tw.Create("Items").AddComponent<ItemManager>();
  manager.itemList.resize(2);  // two entries, both counting coins
  engine::Ref<engine::GameObject> coin(&tw.Create("Coin"));
  coin->SetTag("Coin");
  // Several physics steps of one frame report the same staying contact.
  for (int step = 0; step < 3; ++step) manager.Collect(*coin);
  // Three reports of one coin count once, but in both entries, because each matches the tag.
  EXPECT_EQ(manager.itemList[0].currentValue, 1);
  EXPECT_EQ(manager.itemList[1].currentValue, 1);
  tw.Step();
  EXPECT_FALSE(coin);

  engine::Ref<engine::GameObject> rock(&tw.Create("Rock"));
  // No entry matches this object, so it is neither counted nor destroyed.
  manager.Collect(*rock);
  tw.Step();
  EXPECT_TRUE(rock);
}

TEST(ItemManagerTest, CountTextWithLimitAndLeadingZeros) {
  ItemManager::ItemList entry;
  entry.useItemLimit = true;
  entry.maximumItemLimit = 100;
  entry.addZerosBeforeItemCount = true;
  entry.currentValue = 7;
  // The padding follows the width of the limit: 100 has three digits, so 7 becomes 007.
  EXPECT_EQ(ItemManager::FormatCount(entry), "007");
  entry.addZerosBeforeItemCount = false;
  EXPECT_EQ(ItemManager::FormatCount(entry), "7");
}

TEST(ItemManagerTest, BuildsTheCounterUnderTheCanvas) {
  engine::testing::TestWorld tw;
  auto& canvas = tw.Create("Canvas");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::RectTransform>().SetSizeDelta({1080, 1920});
  auto& manager = tw.Create("Items").AddComponent<ItemManager>();
  auto& entry = manager.itemList[0];
  entry.useItemLimit = true;
  entry.maximumItemLimit = 100;
  entry.currentValue = 150;
  entry.itemCountPrefix = "x";
  tw.StepSeconds(0.1);
  ASSERT_TRUE(entry.itemHolder);
  EXPECT_EQ(entry.itemHolder->name(), "CoinHolder");
  EXPECT_EQ(entry.itemHolder->layer(), 5);
  ASSERT_TRUE(entry.text);
  // 150 exceeds the limit, so the stored value itself is cut to 100, not just the text.
  EXPECT_EQ(entry.currentValue, 100);
  EXPECT_EQ(entry.text->GetComponent<engine::Text>()->text(), "x100");

  // No interface root: nothing is built, nothing breaks.
  engine::testing::TestWorld bare;
  auto& lonely = bare.Create("Items").AddComponent<ItemManager>();
  bare.StepSeconds(0.1);
  EXPECT_FALSE(lonely.itemList[0].itemHolder);
}

TEST(UniFPSCounterTest, BoxSizeAndRate) {
  engine::testing::TestWorld tw;
  tw.input().Queue(0, engine::ScreenEvent{1080, 2340, 400});
  // The step delivers the queued screen size before the counter is created.
  tw.Step();
  auto& counter = tw.Create("FPS").AddComponent<UniFPSCounter>();
  EXPECT_EQ(counter.boxRect(), (engine::Rect{1, 1, 234, 78}));
  EXPECT_EQ(counter.fontSize(), 63);
  tw.StepSeconds(0.6);
  // An exact comparison works because a frame of 1/64 second has an exact binary value.
  EXPECT_DOUBLE_EQ(counter.frameRate(), 64);
  EXPECT_EQ(counter.Label(), "64 fps");
}

}  // namespace
