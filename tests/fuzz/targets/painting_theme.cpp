// The painting game's themes (JSON).
#include "painting/themes/theme_data.h"
#include "tests/fuzz/fuzz_target.h"

FUZZ_TARGET(painting_theme) { (void)painting::ParseThemeData(fuzz::Text(data, size), "fuzz"); }
