/*
 * Builds two full-screen panels of the race, the finish board and the world records, from plain
 * widgets at fixed places. Both builders make a root under the canvas, add the screen's component
 * to it, create the widgets and store pointers to them in that component, which they return. No
 * click handler is attached here; the buttons are handed over bare. Children are drawn in the
 * order they are created, so backdrops come first and overlaying panels last. The record list
 * starts without cards: its screen receives a function that makes one.
 */
#include <string>

#include "content/scenes/race/course_pictures.h"
#include "content/scenes/race/screens_parts.h"
#include "engine/object/game_object.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"

namespace race::screens {

using shell::ui::Label;
using shell::ui::Panel;
using shell::ui::Place;
using shell::ui::Stretch;

namespace {

// A caption over a value, as the record labels stand.
engine::Text& Figure(RectTransform& parent, const std::string& name, const std::string& captionKey, Vector2 at,
                     float width) {
  // The caption is placed before it is fitted, because the fit needs the box's width. Both boxes
  // hang off `at`: with {-110, 30} the caption stands at y 48 and the value at y 16. The dash
  // stays until the screen writes a number.
  engine::Text& caption = TextLabel(parent, name + "Title", captionKey, 18, Color(0.75f, 0.8f, 0.9f, 1));
  Place(caption.rectTransform(), {0.5f, 0.5f}, {at.x, at.y + 18}, {width, 26});
  OnOneLine(caption);
  engine::Text& value = Label(parent, name, "-", 28);
  Place(value.rectTransform(), {0.5f, 0.5f}, {at.x, at.y - 14}, {width, 36});
  return value;
}

}  // namespace

GameUI::FinishUi& BuildFinish(RectTransform& canvas) {
  RectTransform& root = PanelRoot(canvas, "Finish");
  GameUI::FinishUi& finish = root.gameObject().AddComponent<GameUI::FinishUi>();
  // Opaque: the runners' names over the course would show through behind the records.
  Stretch(Panel(root, "Backdrop", Color(0.05f, 0.07f, 0.12f, 1)).rectTransform());

  engine::Text& title = TextLabel(root, "Title", "results", 40, kAccent);
  Place(title.rectTransform(), {0.5f, 1}, {0, -70}, {kTopTitleWidth, 60});
  OnOneLine(title);

  // The board: a row per runner, top row first.
  engine::Image& board = Panel(root, "LeaderBoard", Color(1, 1, 1, 0.08f));
  RectTransform& boardRect = board.rectTransform();
  // Anchors and pivot sit at the top centre, so the position gives the board's top edge: 190 + 5
  // puts it 195 below the top, just under the promotion slot. A changed height moves the lower
  // edge alone.
  boardRect.SetAnchorMin({0.5f, 1});
  boardRect.SetAnchorMax({0.5f, 1});
  boardRect.SetPivot({0.5f, 1});
  boardRect.SetSizeDelta({440, 300});
  boardRect.SetAnchoredPosition({0, -kTopRightSlotDepth - 5});
  engine::VerticalLayoutGroup& layout = board.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  engine::RectOffset padding;
  padding.top = 12;
  padding.left = 10;
  padding.right = 10;
  layout.SetPadding(padding);
  layout.SetSpacing(6);
  layout.SetChildAlignment(engine::TextAnchor::UpperCenter);
  // The group neither stretches nor sets heights, so a row keeps its own 40 and the next starts 46
  // further down, with the spacing of 6.
  layout.SetChildForceExpandHeight(false);
  layout.SetChildControlHeight(false);
  finish.leaderBoardPanel.leaderBoard = &boardRect;
  finish.leaderBoardPanel.leaderBoardLayout = &layout;
  // The order of creation is both the order on screen and the order in leaderBoardItems, so an
  // index into that list is also a place from the top.
  for (int i = 0; i < 8; ++i) {
    engine::Image& row = Panel(boardRect, "Row" + std::to_string(i), Color(1, 1, 1, 0.85f));
    row.rectTransform().SetSizeDelta({420, 40});
    GameUI::LeaderboardItem& item = row.gameObject().AddComponent<GameUI::LeaderboardItem>();
    engine::Text& rank = Label(row.rectTransform(), "Rank", "", 24, kInk);
    Place(rank.rectTransform(), {0, 0.5f}, {35, 0}, {60, 36});
    // The crown shares the rank number's spot and is created later, so with both showing it would
    // cover the number.
    engine::Image& crown = Panel(row.rectTransform(), "Crown", kAccent);
    Place(crown.rectTransform(), {0, 0.5f}, {35, 0}, {30, 26});
    engine::Text& name = Label(row.rectTransform(), "Name", "", 24, kInk);
    // In the 420 wide row the name box is centred at 240 and runs from 80 to 400, which leaves 15
    // after the rank box that ends at 65.
    Place(name.rectTransform(), {0.5f, 0.5f}, {30, 0}, {320, 36});
    name.SetAlignment(engine::TextAnchor::MiddleLeft);
    item.rankText = &rank;
    item.crownImage = &crown;
    item.playerNameText = &name;
    item.nameSize = 24;
    finish.leaderBoardPanel.leaderBoardItems.emplace_back(&item);
  }

  // The player's best against the map's world record.
  RectTransform& records = engine::CreateUiObject("RecordPanel", root);
  Place(records, {0.5f, 0.5f}, {0, -90}, {480, 130});
  finish.worldRecordSec = &Figure(records, "WorldRecord", "worldRecord", {-110, 30}, 220);
  finish.personalRecordSec = &Figure(records, "PersonalRecord", "personalRecord", {110, 30}, 220);
  engine::Text& sentence = Label(records, "Percentage", "-", 20, Color(0.9f, 0.92f, 1, 1));
  Place(sentence.rectTransform(), {0.5f, 0.5f}, {0, -40}, {480, 50});
  finish.percentageText = &sentence;
  finish.recordPanel = &records.gameObject();

  GameUI::ProgressBarScript& bar = SeasonBar(root, "SeasonBar", {0, -200}, 300);
  finish.progressBarScript = &bar;
  // The marker is a child of the bar's background, not of its root, so its x is measured along the
  // strip itself: with a width of 300, -150 is the left end and 150 the right.
  engine::Image& marker = Panel(*bar.progressBarBg->gameObject().GetComponent<RectTransform>(), "Marker", kWhite);
  Place(marker.rectTransform(), {0.5f, 0.5f}, {0, -26}, {14, 14});
  // Turned by 45 degrees, the square becomes a diamond reaching about 10 up from its centre. At 26
  // below the middle of a strip 26 high, its tip stays about 3 clear of the bar.
  marker.transform().SetLocalEulerAngles({0, 0, 45});
  finish.triangle = &marker.rectTransform();

  engine::GameObject& nativeAds = engine::CreateUiObject("NativeAds", root).gameObject();
  nativeAds.SetActive(false);
  finish._nativeAds = &nativeAds;

  engine::Button& menu = TextButton(root, "MainMenu", "mainMenu", kMuted);
  Place(Rect(menu), {0.5f, 0}, {-125, 175}, {220, 80});
  finish.returnToMainMenuButton = &menu;
  // The buttons made here share one place to the right of the main menu button. They would lie on
  // top of one another, so they start inactive and the screen has to turn on one at a time.
  auto action = [&](const std::string& name, const std::string& key, const Color& color) -> engine::Button& {
    engine::Button& b = TextButton(root, name, key, color);
    Place(Rect(b), {0.5f, 0}, {125, 175}, {220, 80});
    b.gameObject().SetActive(false);
    return b;
  };
  finish.tryAgainWithoutVideoButton = &action("TryAgain", "tryAgain", kGo);
  finish.tryAgainVideoButton = &action("TryAgainVideo", "tryAgainVideo", kBlue);
  finish.seasonCompletedButton = &action("CompleteSeason", "completeSeason", kWarm);
  finish.nextMatchButton = &action("NextMatch", "nextMatch", kGo);
  // These buttons are already inactive, so the search for their label has to include inactive
  // objects, which is what `true` asks for.
  for (engine::Button* b : {&*finish.tryAgainVideoButton, &*finish.seasonCompletedButton})
    b->gameObject().GetComponentInChildren<engine::Text>(true)->SetFontSize(20);
  return finish;
}

namespace {

// Makes one card and returns its item with the pieces wired up. BuildWorldRecords hands this
// function over as the template, so it can run after the builder has ended and depends on no state
// but the grid it is given.
GameUI::RecordMapItem* RecordCard(RectTransform& grid) {
  engine::Image& card = Panel(grid, "RecordMapItem", kCard);
  card.rectTransform().SetSizeDelta({460, 140});
  GameUI::RecordMapItem& item = card.gameObject().AddComponent<GameUI::RecordMapItem>();
  engine::Image& map = Panel(card.rectTransform(), "MapImage", kWhite);
  Place(map.rectTransform(), {0, 0.5f}, {70, 0}, {110, 110});
  // Stretched over the picture as its child, the lock darkens it while the map still shows
  // through. The item gets the game object, so the veil can be switched off as a whole.
  engine::Image& lock = Panel(map.rectTransform(), "Lock", Color(0, 0, 0, 0.6f));
  Stretch(lock.rectTransform());
  engine::Text& title = Label(card.rectTransform(), "MapTitle", "", 24, kAccent);
  Place(title.rectTransform(), {0, 1}, {200, -22}, {130, 32});
  title.SetAlignment(engine::TextAnchor::MiddleLeft);
  // Unlike the captions in Figure, these start empty and go to the item along with their values,
  // so their text has to be set later. The pair holds the caption first, and the bindings below
  // rely on that order.
  auto figure = [&](const std::string& name, float x) {
    engine::Text& caption = Label(card.rectTransform(), name + "Title", "", 15, Color(0.75f, 0.8f, 0.9f, 1));
    Place(caption.rectTransform(), {0, 0.5f}, {x, 2}, {100, 22});
    engine::Text& value = Label(card.rectTransform(), name, "-", 22);
    Place(value.rectTransform(), {0, 0.5f}, {x, -24}, {100, 30});
    return std::pair<engine::Text*, engine::Text*>(&caption, &value);
  };
  auto [wrTitle, wr] = figure("WorldRecord", 185);
  auto [pbTitle, pb] = figure("PersonalRecord", 285);
  auto [pcTitle, pc] = figure("Percentile", 385);
  engine::Button& play = TextButton(card.rectTransform(), "Break", "breakRecord", kGo);
  Place(Rect(play), {1, 1}, {-90, -24}, {160, 36});
  play.gameObject().GetComponentInChildren<engine::Text>(true)->SetFontSize(15);
  item.mapImage = &map;
  item.lockImage = &lock.gameObject();
  item.mapTitle = &title;
  item.worldRecordTitle = wrTitle;
  item.worldRecordSecond = wr;
  item.personalRecordTitle = pbTitle;
  item.personalRecordSecond = pb;
  item.percentileTitle = pcTitle;
  item.percentage = pc;
  item.breakButton = &play;
  return &item;
}

}  // namespace

GameUI::WorldRecordUi& BuildWorldRecords(RectTransform& canvas, const std::vector<engine::PrefabPtr>& courses) {
  RectTransform& root = PanelRoot(canvas, "WorldRecord");
  GameUI::WorldRecordUi& screen = root.gameObject().AddComponent<GameUI::WorldRecordUi>();
  // Opaque: the player's figure on the course would show through behind the cards.
  Stretch(Panel(root, "Backdrop", Color(0.06f, 0.08f, 0.14f, 1)).rectTransform());
  // Two lines where a language's title is longer than the room beside the promotion slot.
  engine::Text& title = TextLabel(root, "Title", "worldRecords", 32, kAccent);
  Place(title.rectTransform(), {0.5f, 1}, {0, -65}, {kTopTitleWidth, 84});

  // The card list, scrolled by dragging, between the promotion slot's square and the banner strip.
  RectTransform& scroll = engine::CreateUiObject("ScrollPanel", root);
  // The box is 580 high, so its centre lies half of that, 290, under the slot's lower edge: 190 +
  // 290 = 480 below the top. It spans from 190 down to 770; a new height needs a new half.
  Place(scroll, {0.5f, 1}, {0, -kTopRightSlotDepth - 290}, {480, 580});
  // The nearly invisible image gives drags a surface in the gaps between cards, and the mask cuts
  // off what hangs outside.
  engine::Image& viewport = Panel(scroll, "Viewport", Color(0, 0, 0, 0.01f));
  Stretch(viewport.rectTransform());
  viewport.gameObject().AddComponent<engine::RectMask2D>();
  RectTransform& grid = engine::CreateUiObject("Grid", viewport.rectTransform());
  grid.SetAnchorMin({0.5f, 1});
  grid.SetAnchorMax({0.5f, 1});
  // With the pivot at the top, a taller grid grows downwards and its first entry stays in place.
  grid.SetPivot({0.5f, 1});
  grid.SetSizeDelta({470, 620});
  grid.SetAnchoredPosition({0, 0});
  engine::VerticalLayoutGroup& layout = grid.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  layout.SetSpacing(10);
  layout.SetChildAlignment(engine::TextAnchor::UpperCenter);
  layout.SetChildForceExpandHeight(false);
  layout.SetChildControlHeight(false);
  engine::ScrollRect& scrollRect = scroll.gameObject().AddComponent<engine::ScrollRect>();
  scrollRect.SetViewport(&viewport.rectTransform());
  scrollRect.SetContent(&grid);
  scrollRect.SetHorizontal(false);
  // The layout group decides where this line stands, so the height of 60 is what counts from its
  // placing. As the grid's first child it comes above cards added after it.
  engine::Text& pass = TextLabel(grid, "PassSeason", "passSeason", 20, Color(0.75f, 0.8f, 0.9f, 1));
  Place(pass.rectTransform(), {0.5f, 1}, {0, 0}, {460, 60});
  screen.passSeasonItem = &pass.rectTransform();
  screen.gridParent = &grid;
  screen.scrollPanel = &scroll.gameObject();
  screen.recordItemTemplate = RecordCard;
  // The card's 140 plus the spacing of 10. The 80 below covers the season line's 60 and its gap of
  // 10, with 10 to spare. These follow from the sizes above and must change with them.
  screen.cardHeight = 150;
  screen.gridExtraHeight = 80;
  // Map ids beyond the courses repeat them, as the race picks a course for an id.
  screen.mapSprites = content::CoursePictures(courses, 30);

  // A child of the scroll object but not of the viewport, so the mask doesn't cut it off below the
  // list, yet it disappears together with scrollPanel.
  engine::Button& back = TextButton(scroll, "Back", "back", kMuted);
  Place(Rect(back), {0.5f, 0}, {0, -45}, {200, 64});
  screen.backButton = &back;

  // The map view before an attempt.
  engine::Image& search = Panel(root, "SearchPanel", kPanel);
  Place(search.rectTransform(), {0.5f, 0.5f}, {0, 0}, {480, 560});
  engine::Image& searchMap = Panel(search.rectTransform(), "MapImage", kWhite);
  Place(searchMap.rectTransform(), {0.5f, 1}, {0, -130}, {220, 180});
  screen.searchMapImage = &searchMap;
  screen.searchWorldRecord = &Figure(search.rectTransform(), "WorldRecord", "worldRecord", {-150, -30}, 150);
  screen.searchPersonalRecord = &Figure(search.rectTransform(), "PersonalRecord", "personalRecord", {0, -30}, 150);
  screen.searchPercentile = &Figure(search.rectTransform(), "Percentile", "percentile", {150, -30}, 150);
  engine::Button& breakRecord = TextButton(search.rectTransform(), "BreakRecord", "breakRecord", kGo);
  Place(Rect(breakRecord), {0.5f, 0}, {0, 140}, {300, 70});
  engine::Button& searchBack = TextButton(search.rectTransform(), "Back", "back", kMuted);
  Place(Rect(searchBack), {0.5f, 0}, {0, 55}, {200, 60});
  screen.breakRecordButton = &breakRecord;
  screen.searchBackButton = &searchBack;
  screen.searchPanel = &search.gameObject();

  // The result of an attempt.
  engine::Image& end = Panel(root, "EndPanel", kPanel);
  Place(end.rectTransform(), {0.5f, 0.5f}, {0, 0}, {480, 600});
  engine::Text& yourTime = TextLabel(end.rectTransform(), "YourTimeTitle", "yourTime", 24, Color(0.75f, 0.8f, 0.9f, 1));
  Place(yourTime.rectTransform(), {0.5f, 1}, {0, -50}, {400, 34});
  engine::Text& time = Label(end.rectTransform(), "FinishTime", "00.00", 64, kWhite);
  Place(time.rectTransform(), {0.5f, 1}, {0, -110}, {400, 80});
  engine::Text& newBest = Label(end.rectTransform(), "NewBest", "", 28, kAccent);
  Place(newBest.rectTransform(), {0.5f, 1}, {0, -180}, {440, 44});
  screen.finishTime = &time;
  // The line is handed over twice, as an object to show or hide and as a text to write.
  screen.newBestObject = &newBest.gameObject();
  screen.newBestText = &newBest;
  screen.endWorldRecord = &Figure(end.rectTransform(), "WorldRecord", "worldRecord", {-150, -10}, 150);
  screen.endPersonalRecord = &Figure(end.rectTransform(), "PersonalRecord", "personalRecord", {0, -10}, 150);
  screen.endPercentile = &Figure(end.rectTransform(), "Percentile", "percentile", {150, -10}, 150);
  engine::Button& again = TextButton(end.rectTransform(), "PlayAgain", "playAgain", kGo);
  Place(Rect(again), {0.5f, 0}, {0, 140}, {300, 70});
  engine::Button& endBack = TextButton(end.rectTransform(), "Back", "back", kMuted);
  Place(Rect(endBack), {0.5f, 0}, {0, 55}, {200, 60});
  screen.playAgainButton = &again;
  screen.endBackButton = &endBack;
  screen.endPanel = &end.gameObject();
  return screen;
}

}  // namespace race::screens
