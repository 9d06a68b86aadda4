/*
 * Builds the store panel under the main menu and wires its widgets into the components that run
 * it. BuildStore makes the root with its StoreManager, then the preview stage, then a tab and card
 * grid per item type, and last the buy and free gold buttons. Card turns one catalog entry into a
 * clickable tile. Nothing here reacts to input: the code fills in pointers on StoreManager,
 * StoreModelScript, StoreItemScript and MainMenuUi, which share these objects from then on.
 */
#include <string>

#include "content/figures/humanoid.h"
#include "content/scenes/race/figure_stage.h"
#include "content/scenes/race/screens_parts.h"
#include "engine/object/game_object.h"
#include "engine/ui/event_trigger.h"
#include "race/store/store_catalog.h"
#include "race/store/store_manager.h"
#include "race/texts/multi_language_control.h"

namespace race::screens {

using shell::ui::Label;
using shell::ui::Panel;
using shell::ui::Place;
using shell::ui::Stretch;
using namespace race::content;

namespace {


// Makes one tile whose background is both the button's graphic and the parent of its other parts.
// The art and the price panel ignore raycasts, so that a tap on them reaches the button.
GameUI::StoreItemScript& Card(RectTransform& content, const GameUI::StoreCardData& data) {
  engine::Image& bg = Panel(content, "Card" + std::to_string(data.itemId), kCard);
  GameUI::StoreItemScript& card = bg.gameObject().AddComponent<GameUI::StoreItemScript>();
  bg.gameObject().AddComponent<engine::Button>().SetTargetGraphic(&bg);
  card.SetData(data);
  card.background = &bg;
  engine::Image& art = Panel(bg.rectTransform(), "Art", data.color);
  Place(art.rectTransform(), {0.5f, 1}, {0, -50}, {80, 80});
  art.SetRaycastTarget(false);
  card.itemTexture = &art;
  engine::Text& use = Label(bg.rectTransform(), "Use", "", 18, kInk);
  // The use text and the price panel sit at the same spot, 20 above the bottom edge, so only one
  // of them can be readable at a time.
  Place(use.rectTransform(), {0.5f, 0}, {0, 20}, {130, 26});
  card.useText = &use;
  // Dark enough for the orange price on the light card and on the chosen one.
  engine::Image& pricePanel = Panel(bg.rectTransform(), "Price", Color(0, 0, 0, 0.8f));
  Place(pricePanel.rectTransform(), {0.5f, 0}, {0, 20}, {100, 28});
  pricePanel.SetRaycastTarget(false);
  engine::Text& price = Label(pricePanel.rectTransform(), "Text", std::to_string(data.price), 18, kAccent);
  card.pricePanel = &pricePanel.gameObject();
  card.priceText = &price;
  return card;
}

}  // namespace

// The menu receives the panel and its close button, while the store manager on that same panel
// receives everything to do with items and buying.
void BuildStore(RectTransform& menuRoot, GameUI::MainMenuUi& menu) {
  RectTransform& root = engine::CreateUiObject("Store", menuRoot);
  Stretch(root);
  Stretch(Panel(root, "Backdrop", Color(0.07f, 0.09f, 0.16f, 0.98f)).rectTransform());
  GameUI::StoreManager& store = root.gameObject().AddComponent<GameUI::StoreManager>();
  menu.storePanel = &root.gameObject();
  // The chosen tab stands out in orange, deep enough for its white label.
  store.selectedTabColor = kWarm;

  engine::Text& title = TextLabel(root, "Title", "store", 36, kAccent);
  Place(title.rectTransform(), {0.5f, 1}, {0, -50}, {kTopTitleWidth, 50});
  engine::Button& close = TextButton(root, "CloseStore", "back", kMuted);
  Place(Rect(close), {0, 1}, {70, -45}, {120, 54});
  menu.closeStoreButton = &close;

  // The preview: a runner in the shirt in use, with the character and dance chosen. It leaves
  // the right edge to the promotion slot's square and the gold under it.
  engine::Image& stage = Panel(root, "Preview", Color(0.15f, 0.19f, 0.3f, 1));
  // Positions are centres: 195 is a margin of 20 plus half the width of 350. The panel covers 20
  // to 370 from the left edge and 100 to 330 below the top, which leaves 12 before the tabs.
  Place(stage.rectTransform(), {0, 1}, {20 + 175, -215}, {350, 230});
  GameUI::StoreModelScript& model = stage.gameObject().AddComponent<GameUI::StoreModelScript>();
  // The models stand on a stage far below the course, filmed into the panel.
  FigureStage figures = BuildFigureStage("StorePreviewStage", engine::Vector3(0, -400, 0), 350, 230, 3.6f, 1.0f);
  // Set before the loop, because the same material is passed to each of the four figures as it is
  // added.
  model.material = figures::ShirtMaterial(nullptr);
  for (int id = 0; id < 4; ++id) {
    engine::GameObject& figure = AddStageFigure(figures, "Character" + std::to_string(id), id, model.material,
                                                PreviewAnimator(), 0);
    // The figures all start hidden, each stored with its id, so that the model script can show the
    // chosen one.
    figure.SetActive(false);
    model.characters.push_back({id, &figure});
  }
  ShowStage(figures, stage.rectTransform());
  model.stage = figures.root;
  store.storeModel = &model;

  // Tabs, then one card grid per tab.
  const char* tabKeys[] = {"shirts", "dances", "characters"};
  // The index t serves as the item type, the tab's key and its column, so tabKeys must follow the
  // order of StoreItemType and have an entry for each type.
  for (int t = 0; t < GameUI::kStoreItemTypeCount; ++t) {
    const auto type = static_cast<GameUI::StoreItemType>(t);
    engine::Image& tab = Panel(root, std::string("Tab") + tabKeys[t], kMuted);
    // The tab centres fall at -165, 0 and 165. With a width of 150 that leaves gaps of 15; a
    // fourth type would land at 330 and push the row off centre.
    Place(tab.rectTransform(), {0.5f, 1}, {-165.0f + 165.0f * static_cast<float>(t), -370}, {150, 56});
    TextLabel(tab.rectTransform(), "Text", tabKeys[t], 20).SetRaycastTarget(false);
    engine::EventTrigger& trigger = tab.gameObject().AddComponent<engine::EventTrigger>();

    RectTransform& container = engine::CreateUiObject(std::string("Items") + tabKeys[t], root);
    // Right under the tabs on every screen's height.
    Place(container, {0.5f, 1}, {0, -625}, {500, 380});
    RectTransform& content = engine::CreateUiObject("Content", container);
    Stretch(content);
    engine::GridLayoutGroup& grid = content.gameObject().AddComponent<engine::GridLayoutGroup>();
    // Three columns take 3 * 150 + 2 * 15 = 480 of the container's 500. Two rows take 315 of its
    // 380, and a third would run past the bottom.
    grid.SetCellSize({150, 150});
    grid.SetSpacing({15, 15});
    grid.SetChildAlignment(engine::TextAnchor::UpperCenter);
    for (const GameUI::StoreCardData* data : GameUI::StoreCatalog::OfType(type)) Card(content, *data);

    // Ties the tab's trigger to the container it stands for. No listener is added here; the store
    // manager gets both through typeDatas.
    GameUI::ItemTypeData tabData;
    tabData.type = type;
    tabData.tab = &trigger;
    tabData.itemContainer = &container.gameObject();
    store.typeDatas.push_back(std::move(tabData));
  }

  // Made without a handler or text: the manager gets the button and a separate price label, which
  // sits right of the coin.
  engine::Button& buy = shell::ui::MakeButton(root, "Buy", "", kGo, nullptr);
  Place(Rect(buy), {0.5f, 0}, {-120, 160}, {220, 74});
  engine::Image& coin = Panel(Rect(buy), "Coin", kAccent);
  Place(coin.rectTransform(), {0.5f, 0.5f}, {-45, 0}, {28, 28});
  engine::Text& price = Label(Rect(buy), "Price", "", 28);
  Place(price.rectTransform(), {0.5f, 0.5f}, {20, 0}, {120, 50});
  store.buyButton = &buy;
  store.buyButtonPriceText = &price;
  engine::Button& free = TextButton(root, "FreeGold", "freeGold", kBlue);
  Place(Rect(free), {0.5f, 0}, {120, 160}, {220, 74});
  // TextButton hands back just the button, so its label is looked up among the children. The
  // result is used unchecked, so the button must have a text child.
  free.gameObject().GetComponentInChildren<engine::Text>(true)->SetFontSize(20);
  store.coinRewardButton = &free;
}

}  // namespace race::screens
