// The painting game's level maps (TMX with a CSV layer).
#include "painting/level/grid_tmx_reader.h"
#include "tests/fuzz/fuzz_target.h"

FUZZ_TARGET(painting_map) { (void)painting::GridTMXReader::GenerateTileDataFromTMX(fuzz::Text(data, size), "fuzz"); }
