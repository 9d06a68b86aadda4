#pragma once
// A promoted app's name comes from the downloaded list, up to 40 characters,
// into labels laid out for short names.

#include <string>

#include "engine/ui/text.h"

namespace shell {

// Sets `name` on `label` so that it is drawn whole: on one line at `largest`
// when it fits the label's width, else smaller, down to three quarters of
// `largest`, wrapping within the label; a name that still does not fit is
// shortened at a character and ends in "…".
void FitNameToLabel(engine::Text& label, const std::string& name, float largest);

}  // namespace shell
