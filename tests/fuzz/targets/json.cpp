// JSON records kept in preferences (records, saved games) and text resources.
#include "engine/resources/json.h"
#include "tests/fuzz/fuzz_target.h"

FUZZ_TARGET(json) {
  auto json = engine::ParseJson(fuzz::Text(data, size), "fuzz");
  if (json) (void)engine::ToJsonText(*json);
  (void)engine::FromJsonText<std::map<std::string, float>>(fuzz::Text(data, size), "fuzz");
}
