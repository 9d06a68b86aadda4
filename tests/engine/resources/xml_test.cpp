/*
 * Checks searching and reading XML, and turning records into JSON text and back. Both parsers
 * answer bad input with an empty result and a logged error that carries the name given by the
 * caller, so callers test the result and need no exception handling.
 */
#include "engine/resources/xml.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/resources/json.h"

namespace engine {
namespace {

// The repeated id, the nested markup and the empty element are there on purpose: a search must
// return both definitions, gather text across children, and cope with a missing attribute.
constexpr const char* kLocalisation = R"(<?xml version="1.0" encoding="utf-8"?>
<Root>
  <Group>
    <String id="play">Play</String>
    <Deeper><Deepest><String id="quit">Quit <b>now</b> &amp; <![CDATA[<then>]]></String></Deepest></Deeper>
  </Group>
  <String id="play">Second definition</String>
  <String/>
</Root>)";

TEST(XmlTest, FindsElementsAtAnyDepthInDocumentOrder) {
  auto doc = XmlDocument::Parse(kLocalisation);
  ASSERT_TRUE(doc);
  const std::vector<XmlNode> strings = FindAll(doc->root(), "String");
  ASSERT_EQ(strings.size(), 4u);
  EXPECT_EQ(Attribute(strings[0], "id"), "play");
  EXPECT_EQ(Attribute(strings[1], "id"), "quit");
  EXPECT_EQ(Attribute(strings[2], "id"), "play");
  EXPECT_EQ(Attribute(strings[3], "id"), std::nullopt);
  // The text of the inner element, the decoded entity and the CDATA section are joined in document
  // order; only the tags vanish.
  EXPECT_EQ(InnerText(strings[1]), "Quit now & <then>");
  EXPECT_EQ(InnerText(strings[3]), "");

  EXPECT_EQ(Attribute(FindFirst(doc->root(), "String"), "id"), "play");
  EXPECT_FALSE(FindFirst(doc->root(), "Missing"));
  EXPECT_TRUE(FindAll(doc->root(), "Root").empty());  // the node itself is not below itself
  EXPECT_EQ(FindAll(doc->document(), "Root").size(), 1u);
  // An empty node is a valid start that finds nothing, so the result of a failed search can be
  // searched again.
  EXPECT_TRUE(FindAll(XmlNode(), "String").empty());
  // A search from inside stays inside.
  EXPECT_EQ(FindAll(FindFirst(doc->root(), "Deeper"), "String").size(), 1u);
}

TEST(XmlTest, BadXmlIsLoggedWithItsPlace) {
  struct Case {
    const char* text;
    const char* where;
  };
  // Places count from 1. The nine characters of "just text" put the error at column 10, just past
  // the end.
  const Case cases[] = {
      {"<a>\n  <b>\n</a>", "line 3"},
      {"<a>", "line 1"},
      {"", "No document element"},
      {"just text", "column 10"},
      {"<a x=\"1></a>", "line 1"},
  };
  for (const Case& c : cases) {
    ScopedLogCapture log;
    EXPECT_FALSE(XmlDocument::Parse(c.text, "Loc/EN")) << c.text;
    ASSERT_TRUE(log.ContainsError("Loc/EN")) << c.text;
    EXPECT_NE(log.lines()[0].text.find(c.where), std::string::npos) << log.lines()[0].text;
  }
}

struct Record {
  std::string name;
  int laps = 0;
  std::vector<float> times;
};
// Has to stand in the namespace of Record, where the library looks up the conversions by argument
// type.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Record, name, laps, times)

TEST(JsonTest, PlainRecordsRoundTripAndBadTextIsLogged) {
  const Record r{"Map 1", 3, {12.5f, 11.25f}};
  const auto back = FromJsonText<Record>(ToJsonText(r));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name, "Map 1");
  EXPECT_EQ(back->laps, 3);
  // Exact comparison works because both times are sums of powers of two and come back from text
  // unchanged.
  EXPECT_EQ(back->times, r.times);

  ScopedLogCapture log;
  EXPECT_FALSE(ParseJson("{\"a\": ", "MyRecords"));
  EXPECT_TRUE(log.ContainsError("MyRecords"));
  EXPECT_FALSE(FromJsonText<Record>(R"({"name": 5, "laps": 1, "times": []})", "MyRecords"));
  // One error from each call: the text cut short, then a number where the name must be a string.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(ParseJson(R"({"a": [1, 2]})"));
  // Numbers past a double and nesting past any record of ours are refused, not thrown or recursed into.
  EXPECT_FALSE(ParseJson(R"({"time": 1e400})"));
  EXPECT_FALSE(ParseJson(std::string(5000, '[') + std::string(5000, ']')));
  // The depth limit lies somewhere from 64 up to below 5000, so ordinary nesting has to pass.
  EXPECT_TRUE(ParseJson(std::string(64, '[') + std::string(64, ']')));
  // Brackets within a string are not nesting, and the escaped quote does not end the string, so
  // the one after it doesn't count either.
  EXPECT_TRUE(ParseJson(R"({"text": "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[\"["})"));
}

}  // namespace
}  // namespace engine
