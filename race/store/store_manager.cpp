/*
 * Runs the store screen on top of saved data. InitializeStore lets each tab collect and sort its
 * cards, wires the buttons and opens the first tab. From then on a tab press, a card click or the
 * opening of a tab ends in SelectItem, which updates the preview, the highlight and the buy
 * button. Owned items and the item in use live in DataStorage and gold in the game manager, so
 * cards look their ownership up again whenever they are drawn. The static lookups also work
 * without a store instance, from the catalogue's defaults.
 */
#include "race/store/store_manager.h"

#include <algorithm>

#include "core/data_storage.h"
#include "core/numeric.h"
#include "engine/anim/animator.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/render/material.h"
#include "engine/ui/rect_transform.h"
#include "race/analytics/analytics_manager.h"
#include "race/run_s2_game_manager.h"
#include "race/store/store_order.h"
#include "race/texts/multi_language_control.h"

namespace race::GameUI {
namespace {

// Without a game manager this reads 0 and SetGold does nothing, so only items priced at 0 count as
// affordable.
int Gold() {
  RunS2GameManager* manager = RunS2GameManager::Instance();
  return manager ? manager->GoldCount() : 0;
}

void SetGold(int gold) {
  if (RunS2GameManager* manager = RunS2GameManager::Instance()) manager->SetGoldCount(gold);
}

}  // namespace

// ---- card ----

void StoreItemScript::SetData(const StoreCardData& d) {
  // Title and colour are not taken over, and the price label keeps its old text until UpdateUi
  // runs.
  itemId = d.itemId;
  itemType = d.itemType;
  price = d.price;
  defaultItem = d.defaultItem;
  tshirtTexture = d.tshirtTexture;
  animationClipId = d.animationClipId;
  characterTemplateId = d.characterTemplateId;
}

// Carries only what ownership and sorting need. The texture, clip id and template id stay at their
// defaults, so the result cannot dress the preview.
StoreCardData StoreItemScript::data() const {
  StoreCardData d;
  d.itemId = itemId;
  d.itemType = itemType;
  d.price = price;
  d.defaultItem = defaultItem;
  return d;
}

void StoreItemScript::UpdateUi() {
  ItemSelected(selected_);
  if (engine::Text* t = priceText.get()) t->SetText(std::to_string(price));
}

void StoreItemScript::ItemSelected(bool value) {
  selected_ = value;
  // Ownership and the id in use are read from storage on each call, so a card shows the right
  // label only if UseItem ran before this.
  const bool owned = StoreManager::IsItemPurchased(*this);
  if (engine::Text* t = useText.get()) {
    t->SetText(MultiLanguageControl::GetText(StoreManager::ItemIdInUse(itemType) == itemId ? "itemInUse" : "use"));
    t->gameObject().SetActive(owned);
  }
  // Owned cards show their use label where unowned ones show their price.
  if (engine::GameObject* p = pricePanel.get()) p->SetActive(!owned);
  if (engine::Image* bg = background.get()) bg->SetColor(value ? selectedItemColor : unselectedItemColor);
}

void StoreItemScript::ItemPurchased() {
  if (engine::GameObject* p = pricePanel.get()) p->SetActive(false);
}

// ---- preview ----

void StoreModelScript::Awake() {
  if (!characters.empty()) activeCharacter_ = characters.front().id;
}

void StoreModelScript::SetActiveCharacter(int charId) {
  // An id that matches no model hides them all, and ActiveAnimator then finds nothing to play on.
  activeCharacter_ = charId;
  for (Character& c : characters)
    if (engine::GameObject* m = c.model.get()) m->SetActive(c.id == charId);
}

void StoreModelScript::OnEnable() {
  if (engine::GameObject* s = stage.get()) s->SetActive(true);
}

void StoreModelScript::OnDisable() {
  if (engine::GameObject* s = stage.get()) s->SetActive(false);
}

void StoreModelScript::SetCharacterTexture(const std::shared_ptr<engine::Texture2D>& texture) {
  // A null texture leaves the models in the shirt they already wear.
  if (!material || !texture) return;
  material->SetMainTexture(texture);
}

engine::Animator* StoreModelScript::ActiveAnimator() const {
  for (const Character& c : characters)
    if (c.id == activeCharacter_)
      if (engine::GameObject* m = c.model.get()) return m->GetComponent<engine::Animator>();
  return nullptr;
}

void StoreModelScript::PlayAnimation(int id) {
  // The dance and state are recorded even when no animator is found. The float is set before Play
  // so that the tree starts on the requested dance.
  danceType_ = id;
  state_ = "Dance Tree";
  if (engine::Animator* a = ActiveAnimator()) {
    a->SetFloat("DanceType", static_cast<float>(id));
    a->Play("Dance Tree", 0, 0);
  }
}

void StoreModelScript::StopAnimation() {
  state_ = "Idle";
  if (engine::Animator* a = ActiveAnimator()) a->Play("Idle", 0, 0);
}

// ---- tab ----

void ItemTypeData::Initialize(int tabIndex) {
  // The listener holds the tab's index and looks the store up when pressed. Each call adds another
  // listener, so this must run once per tab, which InitializeStore ensures.
  if (engine::EventTrigger* trigger = tab.get()) {
    trigger->AddListener(engine::EventTriggerType::PointerDown, [tabIndex](engine::PointerEventData&) {
      if (StoreManager* store = StoreManager::Instance()) store->SelectTab(tabIndex);
    });
  }
  Items.clear();
  engine::GameObject* container = itemContainer.get();
  if (!container) return;
  std::vector<StoreItemScript*> cards = container->GetComponentsInChildren<StoreItemScript>(true);
  std::vector<StoreCardData> datas;
  datas.reserve(cards.size());
  for (StoreItemScript* card : cards) datas.push_back(card->data());
  std::vector<const StoreCardData*> pointers;
  // These pointers go into datas, which must not grow or move from here on: both the sort and the
  // index lookup below depend on their addresses.
  for (const StoreCardData& d : datas) pointers.push_back(&d);
  const std::string stored = StoredPurchases(type);
  const auto ordered = StoreOrder(pointers, [&](const StoreCardData& d) { return IsOwned(d, stored); });
  for (const StoreCardData* d : ordered) {
    // The pointer's distance from the start of datas is the index of its card: a pointer to
    // datas[2] leads back to cards[2], wherever the sort put it.
    StoreItemScript* card = cards[static_cast<size_t>(d - datas.data())];
    Items.emplace_back(card);
    // Puts the objects in the sorted order too: the third card appended gets sibling index 2.
    card->transform().SetSiblingIndex(static_cast<int>(Items.size()) - 1);
  }
  DefaultItemId = DefaultIdInOrder(ordered);
}

// ---- store ----

void StoreManager::Awake() {
  // The first store to wake keeps the slot; a later one does not replace it, and OnDestroy clears
  // the slot only for its holder.
  if (!instance_) instance_ = this;
}

void StoreManager::OnDestroy() {
  if (instance_.get() == this) instance_.reset();
}

void StoreManager::OnEnable() {
  // Paired with the removal in OnDisable, so gold changes reach the buy button only while the
  // store is enabled.
  RunS2GameManager::GoldCountChanged.AddListener(this, &StoreManager::OnGoldChanged);
  if (StoreModelScript* model = storeModel.get()) {
    model->gameObject().SetActive(true);
    if (engine::Button* free = coinRewardButton.get()) free->gameObject().SetActive(true);
  }
}

void StoreManager::OnDisable() {
  RunS2GameManager::GoldCountChanged.RemoveListener(this, &StoreManager::OnGoldChanged);
  if (StoreModelScript* model = storeModel.get()) model->gameObject().SetActive(false);
}

void StoreManager::OnGoldChanged(int) { UpdateBuyButton(); }

void StoreManager::InitializeStore() {
  if (initialized_) return;  // the tabs' listeners are added once
  initialized_ = true;
  // Tabs come first because this fills Items, which the click listeners below walk through, and
  // DefaultItemId, which SelectTab needs through ItemIdInUse.
  for (size_t i = 0; i < typeDatas.size(); ++i) typeDatas[i].Initialize(static_cast<int>(i));
  for (ItemTypeData& tab : typeDatas)
    for (auto& ref : tab.Items)
      if (StoreItemScript* card = ref.get())
        if (auto* button = card->gameObject().GetComponent<engine::Button>())
          button->onClick.AddListener([ref] {
            if (StoreManager* store = StoreManager::Instance()) store->OnItemClicked(ref.get());
          });
  SelectTab(0);
  if (engine::Button* buy = buyButton.get()) buy->onClick.AddListener([] {
      StoreManager* store = StoreManager::Instance();
      StoreItemScript* item = store ? store->selectedStoreItem() : nullptr;
      // Affordability is tested at the moment of the click, since gold may have changed after the
      // card was selected.
      if (item && Gold() >= item->price) store->PurchaseItem(item);
    });
  if (engine::Button* free = coinRewardButton.get()) free->onClick.AddListener([] {
      if (StoreManager* store = StoreManager::Instance()) store->AddFreeGold();
    });
}

void StoreManager::AddFreeGold() {
  AnalyticsManager::FreeGoldButtonClicked();
  // The sum saturates instead of overflowing: 30 gold becomes 105, while a count near the int
  // limit stops there.
  SetGold(core::SaturatingAdd(Gold(), kFreeGold));
  AnalyticsManager::FreeGoldButtonCompleted();
  UpdateBuyButton();
}

void StoreManager::SelectTab(int tabIndex) {
  if (tabIndex < 0 || tabIndex >= static_cast<int>(typeDatas.size())) {
    engine::Log::Error("Store: there is no tab " + std::to_string(tabIndex));
    return;
  }
  selectedTab_ = tabIndex;
  // Puts the preview back to what is in use before the new tab's card is applied, so a shirt or
  // character merely tried on in another tab does not stay.
  if (StoreModelScript* model = storeModel.get()) {
    model->SetActiveCharacter(ItemIdInUse(StoreItemType::Character));
    model->SetCharacterTexture(TshirtInUse());
    model->StopAnimation();
  }
  for (size_t i = 0; i < typeDatas.size(); ++i) {
    ItemTypeData& tab = typeDatas[i];
    const bool chosen = static_cast<int>(i) == tabIndex;
    if (engine::EventTrigger* trigger = tab.tab.get()) {
      if (auto* image = trigger->gameObject().GetComponent<engine::Image>())
        image->SetColor(chosen ? selectedTabColor : unselectedTabColor);
      if (auto* rect = trigger->gameObject().GetComponent<engine::RectTransform>())
        rect->SetSizeDelta(chosen ? selectedTabSize : unselectedTabSize);
    }
    if (engine::GameObject* container = tab.itemContainer.get()) {
      container->SetActive(chosen);
      if (container->ChildCount() > 0)
        if (auto* content = container->ChildAt(0)->GetComponent<engine::RectTransform>()) {
          // Scrolls the content back to its top without resizing it, by moving both edges by the
          // same amount. With a top of 40 and a bottom of -260 they become 0 and -300, still 300
          // high. The old top has to be read before it is overwritten.
          const float top = content->offsetMax().y;
          content->SetOffsetMax({content->offsetMax().x, 0});
          content->SetOffsetMin({content->offsetMin().x, content->offsetMin().y - top});
        }
    }
  }
  ItemTypeData& chosen = typeDatas[static_cast<size_t>(tabIndex)];
  const int inUse = ItemIdInUse(chosen.type);
  StoreItemScript* clicked = nullptr;
  for (auto& ref : chosen.Items)
    if (StoreItemScript* card = ref.get(); card && card->itemId == inUse) {
      // Taking the click path also hides the buy button for an owned card and writes its id to
      // storage, so a default that was only a fallback becomes the stored choice.
      OnItemClicked(card);
      clicked = card;
    }
  // A stored id without a card (a card taken out of the store) selects the tab's first card
  // rather than leaving the previous tab's card and price behind.
  if (!clicked && !chosen.Items.empty()) SelectItem(chosen.Items.front().get());
  // Runs after the selection because UpdateUi draws each card from its current selected state; it
  // also fills in the price labels.
  for (auto& ref : chosen.Items)
    if (StoreItemScript* card = ref.get()) card->UpdateUi();
}

void StoreManager::OnItemClicked(StoreItemScript* item) {
  if (!item) return;
  const bool owned = IsItemPurchased(*item);
  // Must come before SelectItem, whose redraw compares each card with the stored id to choose
  // between "itemInUse" and "use". An unowned item is only previewed, with the buy button shown.
  if (owned) UseItem(*item);
  if (engine::Button* buy = buyButton.get()) buy->gameObject().SetActive(!owned);
  SelectItem(item);
}

void StoreManager::SelectItem(StoreItemScript* item) {
  if (!item) return;
  if (StoreModelScript* model = storeModel.get()) {
    switch (item->itemType) {
      case StoreItemType::Character: model->SetActiveCharacter(item->characterTemplateId); break;
      case StoreItemType::Animation: model->PlayAnimation(item->animationClipId); break;
      case StoreItemType::Tshirt: model->SetCharacterTexture(item->tshirtTexture); break;
    }
  }
  // Only tabs of the item's own type are redrawn; the highlights of other types stay as they were.
  for (ItemTypeData& tab : typeDatas)
    if (tab.type == item->itemType)
      for (auto& ref : tab.Items)
        if (StoreItemScript* card = ref.get()) card->ItemSelected(card == item);
  // Set before UpdateBuyButton, which takes its price from this field.
  _selectedStoreItem = item;
  UpdateBuyButton();
}

void StoreManager::UpdateBuyButton() {
  StoreItemScript* item = _selectedStoreItem.get();
  if (!item) return;
  // Having exactly the price is enough. This sets only the label and whether the button responds;
  // its visibility is decided in OnItemClicked and PurchaseItem.
  if (engine::Text* t = buyButtonPriceText.get()) t->SetText(std::to_string(item->price));
  if (engine::Button* buy = buyButton.get()) buy->SetInteractable(Gold() >= item->price);
}

void StoreManager::PurchaseItem(StoreItemScript* item) {
  if (!item || Gold() < item->price) return;
  // The subtraction is done in 64 bits and then clamped to int: 120 gold less a price of 50 leaves
  // 70.
  SetGold(core::ClampToInt(static_cast<int64_t>(Gold()) - item->price));
  DataStorage prefs;
  const std::string key = PurchasedStoreItemsKey(item->itemType);
  // The token is appended to the type's existing string: buying item 12 after item 3 turns "_3_"
  // into "_3__12_".
  prefs.SetValue(key, prefs.GetValue(key, "") + PurchaseToken(item->itemId));
  if (engine::Button* buy = buyButton.get()) buy->gameObject().SetActive(false);
  UseItem(*item);
}

bool StoreManager::IsItemPurchased(const StoreItemScript& item) {
  return IsOwned(item.data(), StoredPurchases(item.itemType));
}

int StoreManager::ItemIdInUse(StoreItemType type) {
  // A stored id wins over either fallback. The catalogue's default serves until the store is
  // initialized, because a tab's DefaultItemId is still 0 before its cards are sorted; after that
  // the default comes from the cards in the tab.
  int fallback = StoreCatalog::DefaultItemId(type);
  if (StoreManager* store = Instance())
    for (const ItemTypeData& tab : store->typeDatas)
      if (tab.type == type && store->initialized_) fallback = tab.DefaultItemId;
  return DataStorage().GetValue(StoreItemInUseKey(type), fallback);
}

void StoreManager::UseItem(const StoreItemScript& item) {
  DataStorage().SetValue(StoreItemInUseKey(item.itemType), item.itemId);
}

StoreItemScript* StoreManager::GetItemWithData(StoreItemType type, int itemId) const {
  // Searches the tabs' Items, which are empty until InitializeStore, so earlier calls return null.
  for (const ItemTypeData& tab : typeDatas)
    if (tab.type == type)
      for (const auto& ref : tab.Items)
        if (StoreItemScript* card = ref.get(); card && card->itemId == itemId) return card;
  return nullptr;
}

std::shared_ptr<engine::Texture2D> StoreManager::TshirtInUse() {
  // Asks the catalogue and not the cards, so no store object is needed. A stored id without a
  // shirt gives way to the default shirt, and null is returned when that is missing as well.
  const StoreCardData* card = StoreCatalog::Find(StoreItemType::Tshirt, ItemIdInUse(StoreItemType::Tshirt));
  if (!card) card = StoreCatalog::Find(StoreItemType::Tshirt, StoreCatalog::DefaultItemId(StoreItemType::Tshirt));
  return card ? card->tshirtTexture : nullptr;
}

void StoreManager::AdManager_OnRewardedReady() {
  if (engine::Button* free = coinRewardButton.get()) free->gameObject().SetActive(true);
}

}  // namespace race::GameUI
