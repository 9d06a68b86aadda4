// XML text resources.
#include <functional>

#include "engine/resources/xml.h"
#include "tests/fuzz/fuzz_target.h"

// Parses the input and, if that succeeds, asks for the root.
FUZZ_TARGET(xml) {
  auto doc = engine::XmlDocument::Parse(fuzz::Text(data, size), "fuzz");
  if (!doc) return;
  (void)doc->root();
}
