#pragma once
// Builders shared by the race screens' parts: the shell's plain widgets,
// plus labels that take their text from the race texts.

#include <string>

#include "content/scenes/shell/ui_kit.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "race/screens/progress_bar_script.h"

namespace race {
class RankingManager;
}  // namespace race

namespace race::screens {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

inline const Color kInk(0.08f, 0.1f, 0.16f, 1);
// Opaque: what lies under a pop-up's card would show through behind its texts.
inline const Color kPanel(0.1f, 0.13f, 0.22f, 1);
inline const Color kCard(0.18f, 0.22f, 0.34f, 1);
inline const Color kAccent(1.0f, 0.6f, 0.15f, 1);
// Deep enough that the white labels of the buttons in these colours read at 3:1 at least.
inline const Color kGo(0.12f, 0.58f, 0.28f, 1);
inline const Color kWarm(0.82f, 0.4f, 0.05f, 1);
inline const Color kBlue(0.2f, 0.45f, 0.85f, 1);
inline const Color kMuted(0.32f, 0.35f, 0.45f, 1);
inline const Color kWhite(1, 1, 1, 1);

// The shell's cross-promotion square at the top right reaches this far down
// from the top and this far in from the right edge; its banner strip rises
// this far from the bottom. Nothing a player reads or presses goes there.
inline constexpr float kTopRightSlotDepth = 190;
inline constexpr float kTopRightSlotWidth = 140;
inline constexpr float kBannerHeight = 105;
// A title centred in the top row clears the square at this width.
inline constexpr float kTopTitleWidth = 540 - 2 * kTopRightSlotWidth;

// A label showing the race text of `key`.
engine::Text& TextLabel(RectTransform& parent, const std::string& name, const std::string& key, float size,
                        const Color& color = kWhite);
// The label's text on one line in its box: smaller for a long text, cut only past that.
// Call once the label is placed.
engine::Text& OnOneLine(engine::Text& label);
// A button whose label is the race text of `key`.
engine::Button& TextButton(RectTransform& parent, const std::string& name, const std::string& key, const Color& color);
RectTransform& Rect(engine::Component& widget);
// A full-screen panel object under the canvas, with its canvas group.
RectTransform& PanelRoot(RectTransform& canvas, const std::string& name);
engine::InputField& NameField(RectTransform& parent, const std::string& name);
// The season bar: background, empty and filled part rows, the two season numbers.
GameUI::ProgressBarScript& SeasonBar(RectTransform& parent, const std::string& name, Vector2 position, float width,
                                     Vector2 anchor = {0.5f, 0.5f});

// How the live standings' rows look: where the first stands from the parent's
// top-left corner, how far each next one stands below it, and their pieces.
struct StandingsLook {
  Color row;
  Vector2 firstAt;
  float step;
  Vector2 size;
  Color lastMark;
  float lastMarkSize;
  float nameSize;
};
// Five rows, each with its outline, elimination veil, last-runner mark and
// name, handed to `ranking` from the first place down.
void StandingsRows(RectTransform& parent, RankingManager& ranking, const StandingsLook& look);

}  // namespace race::screens
