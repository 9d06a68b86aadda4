/*
 * Feeds 1500 randomly damaged copies of a small XML and a small JSON text to the parsers and walks
 * whatever still parses, so that bad input ends in a result or in nothing, without a crash or an
 * exception.
 */
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/resources/json.h"
#include "engine/resources/xml.h"
#include "engine/testing/mutate.h"

namespace engine {
namespace {

TEST(ParserDamageTest, DamagedXmlAndJsonGiveAResultOrNothing) {
  const std::string xml =
      "<?xml version=\"1.0\"?><Root><Strings lang=\"en\"><String id=\"play\">Play</String>"
      "<String id=\"back\">Back &amp; out</String></Strings></Root>";
  const std::string json = R"({"records":[{"map":1,"time":12.5,"name":"A"},{"map":2,"time":9.25,"name":"B"}]})";
  ScopedLogCapture quiet;
  // The fixed seed makes a failing run repeatable.
  SystemRandom rng(3);
  for (int i = 0; i < 1500; ++i) {
    if (auto doc = XmlDocument::Parse(testing::Mutate(xml, rng))) {
      for (XmlNode n : FindAll(doc->root(), "String")) {
        Attribute(n, "id");
        InnerText(n);
      }
    }
    if (auto j = ParseJson(testing::Mutate(json, rng))) (void)j->dump();
  }
}

}  // namespace
}  // namespace engine
