// The stored personal bests ("MyRecords"): whatever was read is written back
// and must read again the same.
#include <cstdlib>

#include "race/records/level_record_data.h"
#include "tests/fuzz/fuzz_target.h"

FUZZ_TARGET(race_records) {
  const race::LevelRecordData::ReadResult read = race::LevelRecordData::FromJson(fuzz::Text(data, size));
  const std::string written = read.records.ToJson();
  const race::LevelRecordData::ReadResult again = race::LevelRecordData::FromJson(written);
  if (again.damaged || again.records.ToJson() != written) std::abort();
}
