// CSV text resources.
#include "core/csv/csv_reader.h"
#include "tests/fuzz/fuzz_target.h"

// Sums the field counts so the callback looks at each line.
FUZZ_TARGET(csv) {
  size_t fields = 0;
  CSVReader::Read(fuzz::Text(data, size), [&](const std::vector<std::string>& line, int) { fields += line.size(); });
}
