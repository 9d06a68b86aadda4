// Input scripts given with --input-script.
#include "engine/input/input.h"
#include "engine/input/scripted_input_source.h"
#include "tests/fuzz/fuzz_target.h"

FUZZ_TARGET(input_script) {
  auto parsed = engine::ScriptedInputSource::Parse(fuzz::Text(data, size));
  if (!parsed) return;
  // Play the first frames, as the executable would.
  engine::InputSnapshot snapshot;
  for (int frame = 0; frame < 64; ++frame) parsed.source->Poll(frame, 1.0f / 60, snapshot);
}
