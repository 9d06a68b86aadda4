/*
 * Builds the race's interface in code and ties it to the race. BuildRaceScreens starts with the
 * services for texts, analytics and sound and the table of calls the race makes into them, then
 * puts one screen after another on a single canvas. The builders create widgets and store their
 * pointers in the screen's component, and the main screens' components go to UiManagerNew. Order
 * on the canvas matters, because what is added later is drawn over what came before: the loading
 * panel comes last and covers the rest.
 */
#include "content/scenes/race/screens.h"
#include "content/scenes/race/figure_stage.h"
#include "content/scenes/race/search_line_up.h"

#include <functional>
#include <string>

#include "content/scenes/race/course_kit.h"
#include "content/scenes/race/race_scene.h"
#include "content/scenes/race/screens_kit.h"
#include "content/scenes/race/screens_parts.h"
#include "core/audio/generated_sounds.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"
#include "engine/resources/utf8.h"
#include "engine/ui/text_effects.h"
#include "race/analytics/analytics_manager.h"
#include "race/matchmaking/search_ui.h"
#include "race/race_screen_calls.h"
#include "race/ranking_manager.h"
#include "race/records/map_record_manager.h"
#include "race/run_s2_game_manager.h"
#include "race/screens/final_lap_text_anim.h"
#include "race/screens/game_play_ui.h"
#include "race/screens/loading_panel.h"
#include "race/screens/main_menu_ui.h"
#include "race/screens/ui_manager_new.h"
#include "race/sound/sound.h"
#include "race/store/store_manager.h"
#include "race/texts/multi_language_control.h"
#include "shell/main_all.h"

namespace race {
namespace screens {
namespace {

using shell::ui::Label;
using shell::ui::Panel;
using shell::ui::Place;
using shell::ui::Stretch;

// Text drawn straight over the course reads on the palest sky of every theme.
void DarkOutline(engine::Text& text) {
  engine::Outline& outline = text.gameObject().AddComponent<engine::Outline>();
  outline.SetEffectColor(Color(0.1f, 0.05f, 0, 0.9f));
  outline.SetEffectDistance({2.5f, -2.5f});
}

// The buttons for play, store, records and no ads get no listener in this function; they are
// handed to the menu by pointer. The hub button and the pop-up's Close are wired on the spot.
// Siblings draw in the order they are created, so the shade comes first and the widgets lie over
// it.
GameUI::MainMenuUi& BuildMainMenu(RectTransform& canvas, GameUI::UiManagerNew& switcher) {
  RectTransform& root = PanelRoot(canvas, "MainMenu");
  GameUI::MainMenuUi& menu = root.gameObject().AddComponent<GameUI::MainMenuUi>();
  Stretch(Panel(root, "Shade", Color(0.04f, 0.06f, 0.1f, 0.55f)).rectTransform()).gameObject().GetComponent<engine::Image>()->SetRaycastTarget(false);

  // Along the top: the way back to the hub; the gold right under the promotion slot's square.
  engine::Button& hub = TextButton(root, "Hub", "hub", kMuted);
  Place(Rect(hub), {0, 1}, {70, -45}, {120, 54});
  ::MainAll& back = hub.gameObject().AddComponent<::MainAll>();
  hub.onClick.AddListener(shell::ui::Call(back, &::MainAll::BackMM));
  engine::Image& goldPill = Panel(root, "Gold", Color(0, 0, 0, 0.45f));
  // The centre lies 35 below the slot and the pill is 54 high, so its top edge clears the slot by
  // 8.
  Place(goldPill.rectTransform(), {1, 1}, {-85, -kTopRightSlotDepth - 35}, {150, 54});
  engine::Image& coin = Panel(goldPill.rectTransform(), "Coin", kAccent);
  Place(coin.rectTransform(), {0, 0.5f}, {28, 0}, {30, 30});
  engine::Text& gold = Label(goldPill.rectTransform(), "GoldText", "0", 28);
  Place(gold.rectTransform(), {0.5f, 0.5f}, {18, 0}, {100, 44});
  menu.goldText = &gold;

  RectTransform& main = engine::CreateUiObject("MainPanel", root);
  Stretch(main);
  menu.mainPanel = &main.gameObject();
  // One column above the player's figure: the season, the name and PLAY. The scene's camera
  // shows the figure from 0.59 to 0.70 of the screen's height down on every shape, so the
  // column hangs from that line and the row of the other buttons stands below the figure,
  // over the banner strip.
  constexpr Vector2 kAboveFigure{0.5f, 1 - 0.586f};
  menu.progressBarScript = &SeasonBar(main, "SeasonBar", {0, 260}, 300, kAboveFigure);

  engine::Text& nameTitle = TextLabel(main, "NameTitle", "nickname", 22, Color(0.85f, 0.88f, 0.95f, 1));
  Place(nameTitle.rectTransform(), kAboveFigure, {0, 203}, {400, 30});
  engine::InputField& field = NameField(main, "Nickname");
  Place(Rect(field), kAboveFigure, {0, 159}, {360, 56});
  menu.nicknameInputField = &field;

  engine::Button& play = TextButton(main, "Play", "play", kGo);
  // Offsets count up from the line above the figure: PLAY covers 23 to 113, the name field 131 to
  // 187 and its title 188 to 218. A taller widget needs the ones above it moved too.
  Place(Rect(play), kAboveFigure, {0, 68}, {320, 90});
  play.gameObject().GetComponentInChildren<engine::Text>()->SetFontSize(40);
  menu.playButton = &play;

  engine::Button& store = TextButton(main, "OpenStore", "store", kBlue);
  Place(Rect(store), {0.5f, 0}, {-170, 150}, {150, 70});
  engine::Button& records = TextButton(main, "Records", "records", kBlue);
  Place(Rect(records), {0.5f, 0}, {0, 150}, {150, 70});
  engine::Button& noAds = TextButton(main, "NoAds", "noAds", kMuted);
  Place(Rect(noAds), {0.5f, 0}, {170, 150}, {150, 70});
  menu.openStoreButton = &store;
  menu.recordButton = &records;
  menu.noAdsButton = &noAds;

  // Both titles share the season bar's place at 260, so showing more than one of the three at a
  // time would overlap. The builder leaves them active and gives the menu the pointers to switch
  // them.
  engine::Text& bonus = TextLabel(main, "BonusLevelTitle", "bonusLevel", 34, kAccent);
  Place(bonus.rectTransform(), kAboveFigure, {0, 260}, {460, 50});
  engine::Text& bonusForeign = TextLabel(main, "BonusLevelTitleForeign", "bonusLevel", 34, kAccent);
  Place(bonusForeign.rectTransform(), kAboveFigure, {0, 260}, {460, 50});
  menu.bonusLevelTitle = &bonus.gameObject();
  menu.bonusLevelTitleForeign = &bonusForeign.gameObject();

  // The new-map pop-up, over the menu until closed.
  const shell::ui::Popup newMap = shell::ui::MakePopup(root, "NewMapPopup", {440, 420}, Color(0, 0, 0, 0.7f), "Card", kPanel);
  engine::Image& popup = newMap.cover;
  engine::Image& card = newMap.card;
  engine::Text& popupTitle = TextLabel(card.rectTransform(), "Title", "newMap", 28, kAccent);
  Place(popupTitle.rectTransform(), {0.5f, 1}, {0, -45}, {420, 50});
  OnOneLine(popupTitle);
  engine::Image& mapImage = Panel(card.rectTransform(), "MapImage", kWhite);
  Place(mapImage.rectTransform(), {0.5f, 0.5f}, {0, 10}, {300, 200});
  engine::Button& close = TextButton(card.rectTransform(), "Close", "close", kGo);
  Place(Rect(close), {0.5f, 0}, {0, 55}, {220, 64});
  // The listener keeps a Ref and tests it on each click, so it does nothing when the pop-up no
  // longer exists.
  close.onClick.AddListener([ref = engine::Ref<engine::GameObject>(&popup.gameObject())] {
    if (engine::GameObject* p = ref.get()) p->SetActive(false);
  });
  popup.gameObject().SetActive(false);
  menu.popupPanel = &popup.gameObject();
  menu.newMapPopupImage = &mapImage;

  // The store goes in after the gold pill and the pop-up and would cover them, so both are moved
  // to the end afterwards. The order of the two moves counts too: the last one moved lies on top.
  BuildStore(root, menu);
  goldPill.transform().SetAsLastSibling();  // the gold stays in sight in the store
  popup.transform().SetAsLastSibling();     // and the pop-up covers all, the gold too
  (void)switcher;
  return menu;
}

// Lays out eight player slots on the canvas and, to match them, eight stands of 3D figures on a
// stage that is filmed into the platform. SearchUi gets the slots with their names, SearchLineUp
// gets slot and stand in pairs, and the switcher gets the platform as a whole.
GameUI::SearchUi& BuildSearch(RectTransform& canvas, GameUI::UiManagerNew& switcher) {
  RectTransform& root = PanelRoot(canvas, "Search");
  GameUI::SearchUi& search = root.gameObject().AddComponent<GameUI::SearchUi>();
  Stretch(Panel(root, "Backdrop", Color(0.07f, 0.09f, 0.16f, 1)).rectTransform());

  // In English the mode's title is a banner; other languages show the two labels.
  engine::Image& banner = Panel(root, "TitleImage", kAccent);
  Place(banner.rectTransform(), {0.5f, 1}, {0, -kTopRightSlotDepth - 60}, {460, 90});
  engine::Text& bannerText = Label(banner.rectTransform(), "Text", "", 36, kInk);
  engine::Text& underlay = Label(root, "TitleUnderlay", "", 38, Color(0, 0, 0, 0.6f));
  // The underlay is the title's drop shadow: 3 right and 3 down of it, and created first so that
  // the title is drawn over it. Both need the same text and size to line up.
  Place(underlay.rectTransform(), {0.5f, 1}, {3, -kTopRightSlotDepth - 63}, {500, 70});
  engine::Text& title = Label(root, "Title", "", 38, kAccent);
  Place(title.rectTransform(), {0.5f, 1}, {0, -kTopRightSlotDepth - 60}, {500, 70});
  search.titleImage = &banner;
  search.titleImageText = &bannerText;
  search.titleText = &title;
  search.titleTextUnderlay = &underlay;

  engine::Text& looking = TextLabel(root, "Searching", "searching", 26, Color(0.85f, 0.88f, 0.95f, 1));
  Place(looking.rectTransform(), {0.5f, 0.5f}, {0, 130}, {480, 40});
  engine::Image& barBack = Panel(root, "LoadingBarBack", Color(0, 0, 0, 0.5f));
  Place(barBack.rectTransform(), {0.5f, 0.5f}, {0, 90}, {420, 24});
  engine::Image& bar = Panel(barBack.rectTransform(), "LoadingBar", kGo);
  // Anchored and pivoted at the left edge, the bar grows to the right when only its width changes:
  // 420 fills the back, 210 fills its left half. The height delta of 0 over stretched anchors
  // keeps it as tall as the back.
  bar.rectTransform().SetAnchorMin({0, 0});
  bar.rectTransform().SetAnchorMax({0, 1});
  bar.rectTransform().SetPivot({0, 0.5f});
  bar.rectTransform().SetSizeDelta({420, 0});
  bar.rectTransform().SetAnchoredPosition({0, 0});
  search.loadingBar = &bar;

  // The platform: one slot per runner, lined up across the screen.
  RectTransform& platform = engine::CreateUiObject("SearchPlatform", root);
  Place(platform, {0.5f, 0.5f}, {0, -70}, {520, 240});
  engine::Image& floor = Panel(platform, "Floor", Color(0.25f, 0.3f, 0.45f, 1));
  Place(floor.rectTransform(), {0.5f, 0}, {0, 18}, {520, 36});
  switcher.searchPlatform = &platform.gameObject();
  // The runners stand on a stage of their own, filmed into the platform; each slot's figures
  // follow where the slot is laid out.
  constexpr float kStageWidth = 5.4f;
  content::FigureStage stage = content::BuildFigureStage("SearchStage", engine::Vector3(0, -500, 0), 520, 240, kStageWidth, 1.05f);
  content::ShowStage(stage, platform);
  content::SearchLineUp& lineUp = platform.gameObject().AddComponent<content::SearchLineUp>();
  lineUp.stage = stage.root;
  // Turns a distance on the screen into one on the stage: 125 pixels become 125 * 5.4 / 520, about
  // 1.3 units. It has to follow both the stage's width and the platform's.
  lineUp.worldPerPixel = kStageWidth / 520.0f;
  for (int i = 0; i < 8; ++i) {
    RectTransform& slotRect = engine::CreateUiObject("Slot" + std::to_string(i), platform);
    Place(slotRect, {0.5f, 0.5f}, {0, 0}, {110, 230});
    GameUI::SearchingPlayer& slot = slotRect.gameObject().AddComponent<GameUI::SearchingPlayer>();
    engine::GameObject& stand = engine::GameObject::Create("Stand" + std::to_string(i), stage.root->transform());
    // Later slots a hair further back, so neighbours that touch overlap front to back, never through each other.
    stand.transform().SetLocalPosition(engine::Vector3(0, 0, 0.05f * static_cast<float>(i)));
    // Each stand holds all four figures, hidden, so a slot can show any character by switching one
    // on; with eight slots that makes 32 figures.
    for (int id = 0; id < 4; ++id) {
      engine::GameObject& model = content::AddStageFigure(stage, "Character" + std::to_string(id), id, nullptr,
                                                 content::PreviewAnimator(), 0);
      model.transform().SetParent(&stand.transform(), false);
      model.SetActive(false);
      slot.characters.push_back({id, &model});
    }
    lineUp.slots.push_back({&slot, &stand});
    // Long names take two lines above the runner rather than running into the next slot.
    engine::Text& name = Label(slotRect, "Name", "", 18);
    Place(name.rectTransform(), {0.5f, 1}, {0, 12}, {122, 48});
    // Aligned to the bottom of the two-line box, a short name still sits right above the runner
    // and a long one grows upward.
    name.SetAlignment(engine::TextAnchor::LowerCenter);
    slot.playerName = &name;
    slot.nameSize = 18;
    search.players.emplace_back(&slot);
  }
  // Four runners 125 apart span 375 and fit in 410, while eight would span 875 and have to close
  // up to about 59 to fit. A span of 410 plus one slot's width of 110 is the platform's 520.
  search.spaceBetweenCharacters = 125;
  search.maxLineUpSpan = 410;

  engine::Text& tip = Label(root, "Tip", "", 22, Color(0.8f, 0.85f, 0.95f, 1));
  Place(tip.rectTransform(), {0.5f, 0}, {0, 170}, {480, 90});
  search.tipText = &tip;
  return search;
}

GameUI::GamePlayUi& BuildGamePlay(RectTransform& canvas) {
  RectTransform& root = PanelRoot(canvas, "GamePlay");
  GameUI::GamePlayUi& play = root.gameObject().AddComponent<GameUI::GamePlayUi>();

  // Along the top: the record timer on the left, the lap in the middle, both clear of each
  // other and of the promotion slot's square; the gold right under that square.
  engine::Image& lap = Panel(root, "Lap", Color(0, 0, 0, 0.45f));
  Place(lap.rectTransform(), {0.5f, 1}, {0, -45}, {170, 60});
  // The lap alone ("2/3"), or the final-lap text in its place.
  engine::Text& lapText = Label(lap.rectTransform(), "LapText", "1/3", 28);
  play.lapGo = &lap.gameObject();
  play.lapText = &lapText;

  engine::Image& gold = Panel(root, "Gold", Color(0, 0, 0, 0.45f));
  Place(gold.rectTransform(), {1, 1}, {-75, -kTopRightSlotDepth - 38}, {130, 60});
  engine::Image& coin = Panel(gold.rectTransform(), "Coin", kAccent);
  Place(coin.rectTransform(), {0, 0.5f}, {25, 0}, {26, 26});
  engine::Text& goldText = Label(gold.rectTransform(), "GoldText", "0", 26);
  Place(goldText.rectTransform(), {0.5f, 0.5f}, {15, 0}, {90, 50});
  play.goldPanel = &gold.gameObject();
  play.goldText = &goldText;

  engine::Image& time = Panel(root, "Time", Color(0, 0, 0, 0.45f));
  Place(time.rectTransform(), {0, 1}, {95, -45}, {170, 60});
  engine::Text& timeTitle = TextLabel(time.rectTransform(), "Title", "time", 18, Color(0.8f, 0.85f, 0.95f, 1));
  Place(timeTitle.rectTransform(), {0, 0.5f}, {38, 0}, {70, 50});
  engine::Text& timeText = Label(time.rectTransform(), "TimeText", "00.00", 26);
  Place(timeText.rectTransform(), {0.5f, 0.5f}, {30, 0}, {110, 50});
  play.timePanel = &time.gameObject();
  play.timeText = &timeText;

  // The live standings: five rows down the left side.
  RankingManager& ranking = root.gameObject().AddComponent<RankingManager>();
  StandingsRows(root, ranking, {Color(0, 0, 0, 0.4f), {115, -115}, 42, {210, 38}, kAccent, 14, 20});

  engine::Image& notice = Panel(root, "Eliminated", Color(0.6f, 0.1f, 0.1f, 0.8f));
  Place(notice.rectTransform(), {0.5f, 1}, {0, -350}, {440, 54});
  engine::Text& noticeText = Label(notice.rectTransform(), "Text", "", 26);
  noticeText.SetSupportRichText(true);
  play.eliminateGo = &notice.gameObject();
  play.eliminateText = &noticeText;

  engine::Image& hintBack = Panel(root, "Hint", Color(0, 0, 0, 0.35f));
  Place(hintBack.rectTransform(), {0.5f, 0}, {0, 230}, {470, 36});
  hintBack.SetRaycastTarget(false);
  OnOneLine(TextLabel(hintBack.rectTransform(), "Text", "tapToJump", 19, Color(1, 1, 1, 0.9f)));

  // The final-lap banner: letter by letter in English, whole in other languages.
  RectTransform& bannerRoot = engine::CreateUiObject("FinalLapBanner", root);
  Place(bannerRoot, {0.5f, 0.5f}, {0, 40}, {520, 90});
  GameUI::FinalLapTextAnim& banner = bannerRoot.gameObject().AddComponent<GameUI::FinalLapTextAnim>();
  // Read once, when the screen is built: the letters below are fixed to the text and language of
  // that moment.
  const std::string text = MultiLanguageControl::GetText("finalLap");
  // One letter a character (not a byte: the text is UTF-8), each in a box its widest glyph fits.
  const std::u32string characters = engine::DecodeUtf8(text);
  const float step = 40;
  // Centres the row: nine characters have eight steps between them, so the first stands at -40 * 8
  // / 2 = -160 and the last at 160.
  const float start = -step * static_cast<float>(characters.size() - 1) / 2;
  for (size_t i = 0; i < characters.size(); ++i) {
    // A space gets no letter, but i still counts it, so the gap between the words stays and the
    // letters' names skip a number.
    if (characters[i] == U' ') continue;
    std::string character;
    engine::AppendUtf8(character, characters[i]);
    engine::Text& letter = Label(bannerRoot, "Letter" + std::to_string(i), character, 64, kAccent);
    DarkOutline(letter);
    Place(letter.rectTransform(), {0.5f, 0.5f}, {start + step * static_cast<float>(i), 0}, {72, 80});
    banner.letters.emplace_back(&letter.transform());
  }
  engine::Text& foreign = Label(bannerRoot, "Foreign", text, 56, kAccent);
  OnOneLine(foreign);
  DarkOutline(foreign);
  banner.finalLapTextForeign = &foreign.transform();
  play.finalLapTextAnim = &banner;
  return play;
}

// Nothing is returned or stored in the switcher, so LoadingPanel works on its own through the two
// fields set here. The panel is opaque and fills the canvas, which hides the screens built before
// it.
void BuildLoading(RectTransform& canvas) {
  engine::Image& bg = Panel(canvas, "Loading", Color(0.06f, 0.08f, 0.14f, 1));
  Stretch(bg.rectTransform());
  engine::Text& label = Label(bg.rectTransform(), "Text", "", 40);
  // Left-aligned in a box as wide as the longest form, so the dots grow without moving the word.
  Place(label.rectTransform(), {0.5f, 0.5f}, {0, 0}, {260, 70});
  label.SetAlignment(engine::TextAnchor::MiddleLeft);
  LoadingPanel& loading = bg.gameObject().AddComponent<LoadingPanel>();
  loading.bgColor = &bg;
  loading.loadingText = &label;
}

// Makes a message with one button and returns the cover, which starts hidden; the caller keeps it
// and activates it to show the pop-up. Without an action the button just closes it.
engine::GameObject& SmallPopup(RectTransform& canvas, const std::string& name, const std::string& textKey,
                               const std::string& buttonKey, std::function<void()> action = nullptr) {
  const shell::ui::Popup popup = shell::ui::MakePopup(canvas, name, {440, 260}, Color(0, 0, 0, 0.7f), "Card", kPanel);
  engine::Image& shade = popup.cover;
  engine::Image& card = popup.card;
  engine::Text& text = TextLabel(card.rectTransform(), "Text", textKey, 26);
  Place(text.rectTransform(), {0.5f, 1}, {0, -70}, {400, 90});
  engine::Button& close = TextButton(card.rectTransform(), "Close", buttonKey, kGo);
  Place(Rect(close), {0.5f, 0}, {0, 55}, {220, 64});
  // The action is copied into the listener because the listener outlives this function. It runs
  // before the pop-up closes, and the Ref is read only after it, so a pop-up destroyed by the
  // action is skipped.
  close.onClick.AddListener([ref = engine::Ref<engine::GameObject>(&shade.gameObject()), action] {
    if (action) action();
    if (engine::GameObject* p = ref.get()) p->SetActive(false);
  });
  shade.gameObject().SetActive(false);
  return shade.gameObject();
}

// The race asks for sounds by number, so the order in each list has to be kept: SoundBG holds the
// race track at 0 and the finish track at 1. A sound inserted in the middle would shift the ones
// after it.
void BuildSound(engine::GameObject& host) {
  Sound& sound = host.AddComponent<Sound>();
  // Gives each clip an object and a source of its own, so that sounds can overlap. The loop flag
  // also sets the volume: looping tracks get 0.25, under the effects at 0.6. Nothing starts by
  // itself.
  auto source = [&](const std::string& name, std::shared_ptr<engine::AudioClip> clip, bool loop) {
    engine::GameObject& go = engine::GameObject::Create(name, host.transform());
    engine::AudioSource& s = go.AddComponent<engine::AudioSource>();
    s.SetClip(std::move(clip));
    s.SetLoop(loop);
    s.SetPlayOnAwake(false);
    s.SetVolume(loop ? 0.25f : 0.6f);
    return engine::Ref<engine::GameObject>(&go);
  };
  sound.SoundFXMulty = {source("Countdown", engine::AudioClip::Tone("Countdown", 660, 0.15f, 0.4f), false)};
  sound.SoundBG = {source("RaceTrack", engine::AudioClip::Tone("RaceTrack", 220, 2.0f, 0.15f, engine::Waveform::Triangle), true),
                   source("FinishTrack", engine::AudioClip::Tone("FinishTrack", 330, 2.0f, 0.15f, engine::Waveform::Triangle), true)};
  // Numbers 0 to 5 chime, 6 to 12 pop and 13 to 17 click.
  for (int i = 0; i < 18; ++i)
    sound.SoundFXSingle.push_back(source("Effect" + std::to_string(i),
                                         i < 6 ? UniAudio::GeneratedSounds::Chime()
                                               : i < 13 ? UniAudio::GeneratedSounds::Pop() : UniAudio::GeneratedSounds::ButtonClick(),
                                         false));
}

}  // namespace

// Wires the race flow's calls to the services built here.
void InstallServiceCalls() {
  // Fills the shared table, replacing what an earlier build left in it. The calls capture nothing
  // and look up their service each time they run, so they keep no pointer to a scene that has
  // gone; a sound asked for while there is no Sound is dropped.
  RaceScreenCalls& calls = ScreenCalls();
  calls.PlaySoundFXLoop = [](int i) {
    if (Sound* s = Sound::Instance()) s->PlaySoundFXLoop(i);
  };
  calls.PlaySoundBG = [](int i) {
    if (Sound* s = Sound::Instance()) s->PlaySoundBG(i);
  };
  calls.SoundBGALLStop = [] {
    if (Sound* s = Sound::Instance()) s->SoundBGALLStop();
  };
  calls.RecordMyUpdate = [] { MapRecordManager::Instance().MyUpdate(); };
  calls.RecordStartTimer = [] { MapRecordManager::Instance().StartTimer(); };
  calls.RecordEndTimer = [](int map, bool win) { MapRecordManager::Instance().EndTimer(map, win); };
  calls.GameWinEvent = [](int map) { AnalyticsManager::GameWinEvent(map); };
  calls.GameLoseEvent = [](int map) { AnalyticsManager::GameLoseEvent(map); };
  calls.CompletedLevel = [](int season) { AnalyticsManager::CompletedLevel(season); };
  // A live store's own card is asked first. Without a store, or when it has no such card, the
  // catalogue answers, and an unknown item gives null, which the caller has to expect.
  calls.GetItemTexture = [](GameUI::StoreItemType type, int id) -> std::shared_ptr<engine::Texture2D> {
    if (GameUI::StoreManager* store = GameUI::StoreManager::Instance())
      if (GameUI::StoreItemScript* card = store->GetItemWithData(type, id)) return card->tshirtTexture;
    const GameUI::StoreCardData* card = GameUI::StoreCatalog::Find(type, id);
    return card ? card->tshirtTexture : nullptr;
  };
  calls.TshirtInUse = [] { return GameUI::StoreManager::TshirtInUse(); };
}

}  // namespace screens

// Of the parts only the manager is read, for its levels. The language component is added before
// the builders run, because they ask for texts while they build.
void BuildRaceScreens(content::RaceSceneParts& parts) {
  using namespace screens;
  engine::GameObject& services = engine::GameObject::Create("RaceServices");
  services.AddComponent<MultiLanguageControl>();
  services.AddComponent<AnalyticsManager>();
  BuildSound(services);
  InstallServiceCalls();

  engine::GameObject& root = engine::GameObject::Create("RaceScreens");
  shell::ui::MakeCanvas(root, 10);
  RectTransform& canvas = *root.GetComponent<RectTransform>();
  GameUI::UiManagerNew& switcher = root.AddComponent<GameUI::UiManagerNew>();
  switcher.mainMenuUi = &BuildMainMenu(canvas, switcher);
  switcher.finishUi = &BuildFinish(canvas);
  switcher.searchUi = &BuildSearch(canvas, switcher);
  switcher.gamePlayUi = &BuildGamePlay(canvas);
  // Without a manager the list of courses is made afresh, so the records screen can still be
  // built.
  switcher.worldRecordUi = &BuildWorldRecords(canvas, parts.manager ? parts.manager->levels : content::MakeCourses());
  switcher.rateusPanel = &SmallPopup(canvas, "RateUs", "rateUsOffer", "rate", shell::ui::Call(switcher, &GameUI::UiManagerNew::GoToStorePage));
  switcher.noAdsPopup = &SmallPopup(canvas, "NoAdsPopup", "noAdsOffer", "close");
  BuildOptionsPanel(canvas);
  BuildLoading(canvas);
}

}  // namespace race
