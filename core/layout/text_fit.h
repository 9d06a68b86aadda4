#pragma once
// Names that come from outside (a player's typed name, a downloaded app name)
// into labels laid out for short ones.

#include <string>

#include "engine/ui/text.h"

namespace core {

enum class TextFit {
  OneLine,  // kept on one line within the label's width
  Wrapped,  // may wrap within the label's box
};

// Sets `text` on `label` so that it is drawn whole: at `largest` when it fits,
// else smaller, down to three quarters of `largest`; wrapping within the label
// when `fit` allows it; and only then shortened at a whole character and ended
// with "…".
void FitTextToLabel(engine::Text& label, const std::string& text, float largest, TextFit fit);

}  // namespace core
