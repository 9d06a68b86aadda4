/*
 * Small builders that the race screens are put together from: labels and buttons with translated
 * text, panel roots, a name field, the season bar and the standings rows. They wrap the shell's
 * widgets, add the race's texts and colours, and return references for the caller to place and
 * wire up. Texts are looked up once, while building, and nothing here refreshes them. The two
 * larger builders also fill in the pointers of the component that drives the widgets.
 */
#include "content/scenes/race/screens_kit.h"

#include "engine/object/game_object.h"
#include "engine/ui/canvas.h"
#include "race/ranking_manager.h"
#include "race/texts/multi_language_control.h"
#include "core/layout/text_fit.h"

namespace race::screens {

engine::Text& TextLabel(RectTransform& parent, const std::string& name, const std::string& key, float size,
                        const Color& color) {
  return shell::ui::Label(parent, name, MultiLanguageControl::GetText(key), size, color);
}

// The label's current text and font size go into the fit, with that size as the starting point, so
// set both before calling. The label is returned so that calls can be chained.
engine::Text& OnOneLine(engine::Text& label) {
  core::FitTextToLabel(label, label.text(), label.fontSize(), core::TextFit::OneLine);
  return label;
}

// Built without a click handler; whoever receives the button adds the listener.
engine::Button& TextButton(RectTransform& parent, const std::string& name, const std::string& key, const Color& color) {
  return shell::ui::MakeButton(parent, name, MultiLanguageControl::GetText(key), color, nullptr);
}

// The result is dereferenced unchecked, so the widget must sit on a UI object, which has a
// RectTransform.
RectTransform& Rect(engine::Component& widget) { return *widget.gameObject().GetComponent<RectTransform>(); }

RectTransform& PanelRoot(RectTransform& canvas, const std::string& name) {
  RectTransform& rect = engine::CreateUiObject(name, canvas);
  shell::ui::Stretch(rect);
  // The group lets the whole panel be faded or closed to input through one component.
  rect.gameObject().AddComponent<engine::CanvasGroup>();
  return rect;
}

// The field comes back unplaced, so the caller has to give it a position and size. Its text and
// hint are children of the background and move with it.
engine::InputField& NameField(RectTransform& parent, const std::string& name) {
  engine::Image& back = shell::ui::Panel(parent, name, Color(1, 1, 1, 0.95f));
  engine::InputField& field = back.gameObject().AddComponent<engine::InputField>();
  engine::Text& text = shell::ui::Label(back.rectTransform(), "Text", "", 26, kInk);
  engine::Text& hint = TextLabel(back.rectTransform(), "Placeholder", "nickname", 24, Color(0.4f, 0.4f, 0.45f, 1));
  field.SetTextComponent(&text);
  field.SetPlaceholder(&hint);
  field.SetCharacterLimit(16);
  field.SetTargetGraphic(&back);
  return field;
}

GameUI::ProgressBarScript& SeasonBar(RectTransform& parent, const std::string& name, Vector2 position, float width,
                                     Vector2 anchor) {
  RectTransform& root = engine::CreateUiObject(name, parent);
  // The extra 120 is 60 on each side for the season numbers. With a width of 300 the root is 420
  // wide, the strip ends at 150 from the middle, and a number box runs from 155 to 205, inside the
  // root's 210.
  shell::ui::Place(root, anchor, position, {width + 120, 70});
  // A frame of its own, so the season numbers read over any scene behind them.
  shell::ui::Stretch(shell::ui::Panel(root, "Frame", Color(0.02f, 0.03f, 0.06f, 0.45f)).rectTransform())
      .gameObject().GetComponent<engine::Image>()->SetRaycastTarget(false);
  engine::Image& bg = shell::ui::Panel(root, "Background", Color(0.05f, 0.07f, 0.12f, 0.85f));
  shell::ui::Place(bg.rectTransform(), {0.5f, 0.5f}, {0, -8}, {width, 26});
  // Both rows get the same layout, packed from the left with the parts keeping their own sizes, so
  // equally wide parts line up between them. The filled row is created second and is drawn over
  // the empty one.
  auto row = [&](const char* rowName) -> RectTransform& {
    RectTransform& r = engine::CreateUiObject(rowName, bg.rectTransform());
    shell::ui::Stretch(r);
    engine::HorizontalLayoutGroup& layout = r.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    layout.SetChildAlignment(engine::TextAnchor::MiddleLeft);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    return r;
  };
  RectTransform& empty = row("EmptyBars");
  RectTransform& filled = row("FilledBars");
  engine::Text& current = shell::ui::Label(root, "CurrentSeason", "1", 26, kAccent);
  shell::ui::Place(current.rectTransform(), {0.5f, 0.5f}, {-width / 2 - 30, -8}, {50, 40});
  engine::Text& next = shell::ui::Label(root, "NextSeason", "2", 26, Color(0.75f, 0.8f, 0.9f, 1));
  shell::ui::Place(next.rectTransform(), {0.5f, 0.5f}, {width / 2 + 30, -8}, {50, 40});
  engine::Text& title = TextLabel(root, "Title", "season", 18, Color(0.85f, 0.88f, 0.95f, 1));
  shell::ui::Place(title.rectTransform(), {0.5f, 0.5f}, {0, 22}, {width, 24});
  GameUI::ProgressBarScript& bar = root.gameObject().AddComponent<GameUI::ProgressBarScript>();
  bar.emptyBarParent = &empty;
  bar.filledBarParent = &filled;
  bar.progressBarBg = &bg;
  bar.currentLevelText = &current;
  bar.nextLevelText = &next;
  return bar;
}

void StandingsRows(RectTransform& parent, RankingManager& ranking, const StandingsLook& look) {
  for (int i = 0; i < 5; ++i) {
    engine::Image& row = shell::ui::Panel(parent, "Rank" + std::to_string(i + 1), look.row);
    // Rows step downwards, so the step is subtracted: with a first y of -20 and a step of 40, the
    // third row stands at -100.
    shell::ui::Place(row.rectTransform(), {0, 1}, {look.firstAt.x, look.firstAt.y - look.step * static_cast<float>(i)}, look.size);
    engine::Image& outline = shell::ui::Panel(row.rectTransform(), "Outline", Color(1, 1, 1, 0.9f));
    shell::ui::Stretch(outline.rectTransform());
    engine::Image& red = shell::ui::Panel(row.rectTransform(), "Eliminated", Color(0.9f, 0.15f, 0.15f, 0.8f));
    shell::ui::Stretch(red.rectTransform());
    engine::Image& last = shell::ui::Panel(row.rectTransform(), "Last", look.lastMark);
    shell::ui::Place(last.rectTransform(), {1, 0.5f}, {-12, 0}, {look.lastMarkSize, look.lastMarkSize});
    // Created after the outline and the veil, so the name is drawn on top of both.
    engine::Text& name = shell::ui::Label(row.rectTransform(), "Name", "", look.nameSize);
    shell::ui::Stretch(name.rectTransform());
    RankItem& item = row.gameObject().AddComponent<RankItem>();
    item.playerName = &name;
    item.nameSize = look.nameSize;
    item.outlineGo = &outline.gameObject();
    item.eliminatedRed = &red.gameObject();
    item.lastPlayerImage = &last.gameObject();
    // Reset once the pieces are set, so it has them to work on. The row is then appended, which
    // makes the list's order the order of places; a second call for the same manager would add
    // five more.
    item.ResetItem();
    ranking.rankItems.emplace_back(&item);
  }
}

}  // namespace race::screens
