#pragma once
// Names the player types (up to 16 characters, any letters) into one-line
// labels laid out for short ones: the standings rows and the finish board.

#include <string>

#include "engine/ui/text.h"

namespace race {

// Sets `text` on `label` on one line within the label's width: at `largest`
// when it fits, else smaller, down to three quarters of `largest`, and only
// then cut at a whole character and ended with "…".
void FitOnOneLine(engine::Text& label, const std::string& text, float largest);

}  // namespace race
