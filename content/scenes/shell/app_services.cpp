/*
 * Builds the object that carries the app-wide services and the interface they drive.
 * BuildAppServices creates the root, adds the service components, then calls one builder per
 * overlay or dialog. Each builder lays out its widgets, binds the buttons to methods of a service
 * and stores pointers to the widgets in that service. The components must therefore exist before
 * the builders run, and the widgets must live as long as the components that point to them.
 */
#include <string>

#include "content/scenes/shell/shell_scenes.h"
#include "content/scenes/shell/ui_kit.h"
#include "core/input/modal_input.h"
#include "engine/object/game_object.h"
#include "engine/ui/event_system.h"
#include "shell/ads_all.h"
#include "shell/inter_my_ads.h"
#include "shell/main_all.h"
#include "shell/mediation_ads_events.h"
#include "shell/my_ads.h"
#include "shell/my_rate.h"
#include "shell/my_tip_view.h"

namespace shell {
namespace {

using engine::Color;
using engine::Vector2;

const Color kCard = ui::kPopupCard;
const Color kAccent = ui::kPopupAccent;
const Color kGray(0.35f, 0.35f, 0.4f, 1);

// Makes one button per promotion slot and records it in the MyAds array under the same index, so
// that MyAds can show or hide a slot by its number.
void BuildSlots(engine::RectTransform& canvas, MyAds& ads) {
  struct Spot {
    const char* name;
    Vector2 anchor, position, size;
  };
  // The rows are indexed by MyAds's slot numbers, so their order must match those constants.
  // Positions are centres: MiddleMain spans 185 - 80 = 105 to 265 above the bottom edge, just
  // clear of the banner's 100.
  const Spot spots[MyAds::kSlots] = {
      {"TopRight", {1, 1}, {-70, -110}, {120, 150}},
      {"MiddleRight", {1, 0.5f}, {-70, 0}, {120, 150}},
      {"MiddleMain", {0.5f, 0}, {0, 185}, {150, 160}},
      {"Banner", {0.5f, 0}, {0, 50}, {540, 100}},  // stretched along the bottom edge
  };
  for (int s = 0; s < MyAds::kSlots; ++s) {
    const Spot& spot = spots[s];
    // The banner has a click handler of its own; the other slots share ClickMyads.
    engine::Button& button = ui::MakeButton(canvas, std::string("Promo") + spot.name, "", kCard,
                                            s == MyAds::SHOW_Banner ? ui::Call(ads, &MyAds::ClickMyadsBanner)
                                                                     : ui::Call(ads, &MyAds::ClickMyads));
    // A tap on a slot opens the promoted app, and does nothing to the game under it.
    button.gameObject().AddComponent<core::OffBoardControl>();
    engine::RectTransform& rect = *button.gameObject().GetComponent<engine::RectTransform>();
    if (s == MyAds::SHOW_Banner) {
      // The whole bottom strip on any screen, as wide as the dark border under it.
      ui::BottomStrip(rect, spot.size.y);
    } else {
      ui::Place(rect, spot.anchor, spot.position, spot.size);
    }
    engine::Image& icon = ui::Panel(rect, "Icon", Color(1, 1, 1, 1));
    // The icon covers part of the button, so it must let taps through to it.
    icon.SetRaycastTarget(false);
    if (s == MyAds::SHOW_Banner) {
      // A strip: the icon at its left end, the name in the rest of it.
      ui::Place(icon.rectTransform(), {0, 0.5f}, {60, 0}, {80, 80});
      engine::Text& name = ui::Label(rect, "Name", "", 26);
      engine::RectTransform& nameRect = ui::Stretch(name.rectTransform());
      // The icon ends at 60 + 40 = 100 from the left, so the name starts 20 after it and stops 20
      // before the right edge. The insets of 28 leave it 44 of the strip's height of 100.
      nameRect.SetOffsetMin({120, 28});
      nameRect.SetOffsetMax({-20, -28});
    } else {
      // The icon is a square of 0.6 of the slot's height. For a height of 150 that is 90, centred
      // 52.5 below the top, so it ends at 97.5; the name's box starts at 117.
      ui::Place(icon.rectTransform(), {0.5f, 1}, {0, -spot.size.y * 0.35f}, {spot.size.y * 0.6f, spot.size.y * 0.6f});
      engine::Text& name = ui::Label(rect, "Name", "", 16);
      ui::Place(name.rectTransform(), {0.5f, 0}, {0, 18}, {spot.size.x, 30});
    }
    ads.WERE_APP_APPEAR[static_cast<size_t>(s)] = &button.gameObject();
    // The own banner stands until the ad service's banner loads and hides it
    // (or for good, when the service has none); the others wait for a Show.
    button.gameObject().SetActive(s == MyAds::SHOW_Banner);
  }
}

// MakePopup returns the whole pop-up and the card inside it. Content goes on the card, while
// showing and hiding acts on the pop-up.
void BuildPrivacyPopup(engine::RectTransform& canvas) {
  auto [popup, card] = ui::MakePopup(canvas, "PopupPrivacyPolicy", {460, 420});
  engine::Text& title = ui::Label(card.rectTransform(), "Title", "Privacy Policy", 32);
  ui::Place(title.rectTransform(), {0.5f, 1}, {0, -50}, {420, 50});
  engine::Text& body = ui::Label(card.rectTransform(), "Body",
                                 "We use advertising and analytics.\nPlease read and accept our privacy policy.", 20);
  ui::Place(body.rectTransform(), {0.5f, 0.5f}, {0, 30}, {420, 140});
  // The buttons carry their own MainAll, as the hub's buttons do.
  engine::Button& read = ui::MakeButton(card.rectTransform(), "ViewPolicy", "Read", kGray, [] { MainAll::ViewPolicy(); });
  ui::Place(*read.gameObject().GetComponent<engine::RectTransform>(), {0.5f, 0}, {-110, 60}, {180, 64});
  // Made without a handler because OKPricacy needs a MainAll instance, and that is added to the
  // button's own object first. ViewPolicy is called without an instance, so the button before
  // needs none.
  engine::Button& ok = ui::MakeButton(card.rectTransform(), "OKPricacy", "OK", kAccent, nullptr);
  MainAll& okMain = ok.gameObject().AddComponent<MainAll>();
  ok.onClick.AddListener(ui::Call(okMain, &MainAll::OKPricacy));
  ui::Place(*ok.gameObject().GetComponent<engine::RectTransform>(), {0.5f, 0}, {110, 60}, {180, 64});
  // Only the start-up loading screen asks the question: a game started directly does not.
  popup.gameObject().SetActive(false);
}

// The InterMyAds component sits on the services' root rather than on the pop-up, so it is not
// switched off along with it. It reaches the widgets through the pointers set at the end.
void BuildOwnInterstitial(engine::RectTransform& canvas, InterMyAds& own) {
  auto [popup, card] = ui::MakePopup(canvas, "InterMyAds", {480, 640}, Color(0.05f, 0.05f, 0.08f, 0.95f), "PopUpAds");
  engine::Button& app = ui::MakeButton(card.rectTransform(), "App", "", Color(1, 1, 1, 1), ui::Call(own, &InterMyAds::ClickAds));
  ui::Place(*app.gameObject().GetComponent<engine::RectTransform>(), {0.5f, 1}, {0, -190}, {256, 256});
  engine::Text& name = ui::Label(card.rectTransform(), "Name", "", 30);
  ui::Place(name.rectTransform(), {0.5f, 0.5f}, {0, -30}, {440, 50});
  engine::Text& des = ui::Label(card.rectTransform(), "Description", "", 20);
  ui::Place(des.rectTransform(), {0.5f, 0.5f}, {0, -90}, {440, 60});
  engine::Text& remove = ui::Label(card.rectTransform(), "RemoveAds", "Install it to remove full screen ads", 18);
  ui::Place(remove.rectTransform(), {0.5f, 0}, {0, 150}, {440, 40});
  engine::Button& close =
      ui::MakeButton(card.rectTransform(), "Close", "Loading...", kGray, ui::Call(own, &InterMyAds::CloseAds));
  ui::Place(*close.gameObject().GetComponent<engine::RectTransform>(), {0.5f, 0}, {0, 70}, {300, 70});
  own._popUpAds = &popup.gameObject();
  // The app button's own image doubles as the app's picture, so a tap on the picture runs
  // ClickAds.
  own._iConGame = app.gameObject().GetComponent<engine::Image>();
  own._name = &name;
  own._des = &des;
  own._removeAds = &remove.gameObject();
  // The label of the close button is kept so that its first text, "Loading...", can be replaced
  // later.
  own.BtClose = close.gameObject().GetComponentInChildren<engine::Text>(true);
}

// Here the component sits on the panel itself and no service holds a pointer to it. The hub's "No
// Ads" button finds it through RemoveAdsByInstallGame::current().
void BuildRemovalPanel(engine::RectTransform& canvas) {
  auto [panel, card] = ui::MakePopup(canvas, "RemoveAdsByInstallGame", {460, 520});
  RemoveAdsByInstallGame& removal = panel.gameObject().AddComponent<RemoveAdsByInstallGame>();
  engine::Text& title = ui::Label(card.rectTransform(), "Title", "Install this game to remove full screen ads", 22);
  ui::Place(title.rectTransform(), {0.5f, 1}, {0, -50}, {420, 60});
  engine::Image& icon = ui::Panel(card.rectTransform(), "Icon", Color(1, 1, 1, 1));
  ui::Place(icon.rectTransform(), {0.5f, 0.5f}, {0, 40}, {180, 180});
  removal.IconGame = &icon;
  engine::Button& install = ui::MakeButton(card.rectTransform(), "Install", "Install", kAccent,
                                           ui::Call(removal, &RemoveAdsByInstallGame::EnterLink));
  ui::Place(*install.gameObject().GetComponent<engine::RectTransform>(), {0.5f, 0}, {-110, 130}, {180, 64});
  engine::Button& check = ui::MakeButton(card.rectTransform(), "Check", "Done", kAccent,
                                         ui::Call(removal, &RemoveAdsByInstallGame::CheckAppInstall));
  ui::Place(*check.gameObject().GetComponent<engine::RectTransform>(), {0.5f, 0}, {110, 130}, {180, 64});
  engine::Button& close = ui::MakeButton(card.rectTransform(), "Close", "Close", kGray,
                                         ui::Call(removal, &RemoveAdsByInstallGame::Close));
  ui::Place(*close.gameObject().GetComponent<engine::RectTransform>(), {0.5f, 0}, {0, 50}, {180, 56});
}

// Lays out the rating dialog and gives MyRate its stars, its two controls and the dialog object.
void BuildRateDialog(engine::RectTransform& canvas, MyRate& rate) {
  auto [dialog, card] = ui::MakePopup(canvas, "MyRate", {480, 420});
  engine::Text& title = ui::Label(card.rectTransform(), "Title", "Do you like this game?", 30);
  // Below the close control in the corner.
  ui::Place(title.rectTransform(), {0.5f, 1}, {0, -95}, {440, 50});
  // The click handlers take no argument, so each star has its own method. Entry i must belong to
  // star i, since the star's image is stored under the same index.
  void (MyRate::*stars[5])() = {&MyRate::ButtonClicked0, &MyRate::ButtonClicked1, &MyRate::ButtonClicked2,
                                &MyRate::ButtonClicked3, &MyRate::ButtonClicked4};
  for (int i = 0; i < 5; ++i) {
    engine::Button& star = ui::MakeButton(card.rectTransform(), "Star" + std::to_string(i), "", rate.starColors[0],
                                          ui::Call(rate, stars[i]));
    // The centres run from -160 to 160 in steps of 80; stars 64 wide leave gaps of 16.
    ui::Place(*star.gameObject().GetComponent<engine::RectTransform>(), {0.5f, 0.5f}, {-160.0f + 80.0f * i, 20},
              {64, 64});
    rate._star[static_cast<size_t>(i)] = star.gameObject().GetComponent<engine::Image>();
    // Without star sprites the tinted square carries a star, so it reads as one.
    ui::Label(*star.gameObject().GetComponent<engine::RectTransform>(), "Glyph", "\u2605", 40, kCard);
  }
  engine::Button& ok = ui::MakeButton(card.rectTransform(), "OK", "OK", kAccent, ui::Call(rate, &MyRate::ButtonClickedOK));
  ui::Place(*ok.gameObject().GetComponent<engine::RectTransform>(), {0.5f, 0}, {0, 110}, {200, 64});
  engine::Button& close = ui::MakeButton(card.rectTransform(), "Close", "X", kGray, ui::Call(rate, &MyRate::CloseRate));
  ui::Place(*close.gameObject().GetComponent<engine::RectTransform>(), {1, 1}, {-40, -40}, {56, 56});
  rate.dialog = &dialog.gameObject();
  rate.Confirm = &ok.gameObject();
  rate.Close = &close.gameObject();
}

// Makes the single toast panel and hands MyTipView the list of places where it can stand, in order
// of preference.
void BuildToast(engine::RectTransform& canvas, MyTipView& tips) {
  // Opaque, so a toast never sits half see-through over a dialog's title. Low
  // on the screen first, under the dialogs' cards and above the banner; just
  // above a control standing there (a game's bottom button); under the top bar
  // and the top-right promotion square; at the centre when all else is taken.
  engine::Image& toast = ui::Panel(canvas, "Toast", Color(0.26f, 0.28f, 0.36f, 1));
  // Each place is an anchor and a centre offset for a toast 80 high. The first covers 125 to 205
  // above the bottom and the second 205 to 285, directly on top of it. The third covers 205 to 285
  // below the top, while the top-right slot ends at 185.
  tips.places = {{{0.5f, 0}, {0, 165}}, {{0.5f, 0}, {0, 245}}, {{0.5f, 1}, {0, -245}}, {{0.5f, 0.5f}, {0, 0}}};
  ui::Place(toast.rectTransform(), tips.places.front().anchor, tips.places.front().position, {460, 80});
  // Taps pass through the toast to whatever lies under it.
  toast.SetRaycastTarget(false);
  engine::Text& text = ui::Label(toast.rectTransform(), "Text", "", 24);
  tips.toast = &toast.gameObject();
  tips.lblText = &text;
}

}  // namespace

// Does not check whether the services already exist: a second call would create a second set. The
// start-up loading screen tests AdsAll::Instance() before calling.
void BuildAppServices() {
  engine::GameObject& root = engine::GameObject::Create("AppServices");
  root.AddComponent<DontDestroyOnload>();
  // The event system lives with the services, so every scene after has one.
  if (!engine::EventSystem::current()) root.AddComponent<engine::EventSystem>();
  // Must come before the next line, which uses the root's RectTransform unchecked. The value 100
  // is higher than the 0 that the shell's screens pass, which keeps the services above them.
  ui::MakeCanvas(root, 100);
  engine::RectTransform& canvas = *root.GetComponent<engine::RectTransform>();

  // Added before any widget is built, because the builders below bind handlers to these instances
  // and write into their fields.
  AdsAll& ads = root.AddComponent<AdsAll>();
  root.AddComponent<MediationAdsEvents>();
  MyTipView& tips = root.AddComponent<MyTipView>();
  MyRate& rate = root.AddComponent<MyRate>();
  InterMyAds& own = root.AddComponent<InterMyAds>();

  engine::Image& border = ui::Panel(canvas, "BoderBanner", Color(0.08f, 0.08f, 0.1f, 1));
  // The same height as the banner slot, so the border fills exactly the area behind it.
  ui::BottomStrip(border.rectTransform(), 100);
  border.SetRaycastTarget(false);
  ads.BoderBanner = &border.gameObject();

  engine::RectTransform& overlay = engine::CreateUiObject("MyAds", canvas);
  ui::Stretch(overlay);
  // MyAds has a full-size object of its own under the canvas, and the slots are its children,
  // apart from the dialogs.
  MyAds& promotion = overlay.gameObject().AddComponent<MyAds>();
  BuildSlots(overlay, promotion);

  BuildPrivacyPopup(canvas);
  BuildRemovalPanel(canvas);
  BuildRateDialog(canvas, rate);
  BuildOwnInterstitial(canvas, own);
  // Built last because a toast can appear over the dialogs.
  BuildToast(canvas, tips);
}

}  // namespace shell
