// The executable's command line: arguments split at NUL bytes.
#include <string>
#include <vector>

#include "app/options.h"
#include "tests/fuzz/fuzz_target.h"

FUZZ_TARGET(options) {
  std::vector<std::string> args(1);
  for (char c : fuzz::Text(data, size)) {
    if (c == '\0')
      args.emplace_back();
    else
      args.back() += c;
  }
  (void)app::ParseOptions(args);
}
