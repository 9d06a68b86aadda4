// The race's own tables: world records, store cards and runner names.
#include "race/matchmaking/name_table.h"
#include "race/records/world_record_data.h"
#include "race/store/store_catalog.h"
#include "tests/fuzz/fuzz_target.h"

FUZZ_TARGET(race_tables) {
  const std::string_view text = fuzz::Text(data, size);
  const race::WorldRecordData records = race::WorldRecordData::FromJson(text, "fuzz");
  for (int map = -1; map < 3; ++map) (void)records.GetPercentageOfPersonalRecord(map, 40.0f);
  (void)race::GameUI::StoreCatalog::FromJson(text, "fuzz");
  (void)race::GameUI::NameTable::FromText(text);
}
