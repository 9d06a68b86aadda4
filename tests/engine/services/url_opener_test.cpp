/*
 * Tests which addresses may leave the game and in what form they reach the desktop's opener. One
 * table drives both the address check and the opener, so the two can't drift apart, and a
 * recording lambda stands in for the launcher so that nothing is started. Store addresses are
 * rewritten to configured web pages, other accepted ones pass unchanged, and refused ones must not
 * reach the launcher at all. Later tests cover composed mail, percent-encoding and the real
 * program launcher.
 */
#include "engine/services/url_opener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"

namespace engine {
namespace {

struct AddressCase {
  const char* address;
  AddressKind kind;
  const char* opened;  // what the desktop hands to the opener; "" when refused
};

class AddressRules : public ::testing::TestWithParam<AddressCase> {};

TEST_P(AddressRules, OpensOnlyTheAllowedFormsWithAnArgumentVector) {
  std::vector<std::vector<std::string>> launched;
  DesktopUrlSettings s;
  s.storeDetailsPage = "https://store.test/details?id=";
  s.storeSearchPage = "https://store.test/search?q=";
  DesktopUrlOpener opener(s, [&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  const AddressCase& c = GetParam();
  EXPECT_EQ(CheckAddress(c.address).kind, c.kind) << c.address;
  // Starts after the direct check, so a captured warning can only come from Open.
  ScopedLogCapture log;
  const bool opened = opener.Open(c.address);
  if (c.kind == AddressKind::Refused) {
    EXPECT_FALSE(opened);
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(log.ContainsWarning("Refused"));
  } else {
    EXPECT_TRUE(opened);
    ASSERT_EQ(launched.size(), 1u);
    // The address must arrive as one whole argument after the program name, with no shell in
    // between to split or expand it.
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.opened}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AddressRules,
    ::testing::Values(
        AddressCase{"market://details?id=com.example.game", AddressKind::StoreDetails,
                    "https://store.test/details?id=com.example.game"},
        AddressCase{"market://search?id=Example%20Studio", AddressKind::StoreSearch,
                    "https://store.test/search?q=Example%20Studio"},
        AddressCase{"market://search?id=Example%2", AddressKind::Refused, ""},
        AddressCase{"market://search?id=Example&x=1", AddressKind::Refused, ""},
        AddressCase{"market://search?id=ExampleStudio", AddressKind::StoreSearch,
                    "https://store.test/search?q=ExampleStudio"},
        AddressCase{"https://example.org/privacy", AddressKind::Https, "https://example.org/privacy"},
        AddressCase{"HTTPS://example.org/", AddressKind::Https, "HTTPS://example.org/"},
        AddressCase{"mailto:support@example.org", AddressKind::Mailto, "mailto:support@example.org"},
        // A link may not add recipients, headers or a local attachment.
        AddressCase{"mailto:support@example.org?subject=FEEDBACK%2FSUGGESTION&body=Model%3A%20PC", AddressKind::Refused, ""},
        AddressCase{"mailto:me@example.org?attach=/home/me/.ssh/id_rsa", AddressKind::Refused, ""},
        AddressCase{"mailto:a@example.org,b@example.org", AddressKind::Refused, ""},
        AddressCase{"mailto:a@b@example.org", AddressKind::Refused, ""},
        AddressCase{"http://example.org/", AddressKind::Refused, ""},
        AddressCase{"file:///etc/passwd", AddressKind::Refused, ""},
        AddressCase{"javascript:alert(1)", AddressKind::Refused, ""},
        AddressCase{"intent://scan/#Intent;scheme=zxing;end", AddressKind::Refused, ""},
        AddressCase{"market://details?id=", AddressKind::Refused, ""},
        AddressCase{"market://details?id=com.example.game&referrer=x", AddressKind::Refused, ""},
        AddressCase{"market://details?id=--help", AddressKind::Refused, ""},
        AddressCase{"https://good.example@evil.example/", AddressKind::Refused, ""},
        AddressCase{"https:///path", AddressKind::Refused, ""},
        AddressCase{"https://example.org/a b", AddressKind::Refused, ""},
        AddressCase{"https://example.org/\n--version", AddressKind::Refused, ""},
        AddressCase{"https://example.org/$(reboot)`id`", AddressKind::Refused, ""},
        AddressCase{"mailto:", AddressKind::Refused, ""},
        AddressCase{"-https://example.org", AddressKind::Refused, ""},
        AddressCase{"", AddressKind::Refused, ""}));

TEST(DesktopUrlOpener, AStorePageThatIsNotHttpsIsRefused) {
  int launches = 0;
  DesktopUrlSettings s;
  // The market address is valid in itself; the refusal comes from the page this setting would lead
  // to.
  s.storeDetailsPage = "file:///tmp/store?id=";
  // Counts the call and returns true, so a false from Open can't be the launcher's doing.
  DesktopUrlOpener opener(s, [&](const std::vector<std::string>&) { return ++launches > 0; });
  EXPECT_FALSE(opener.Open("market://details?id=com.example.game"));
  EXPECT_EQ(launches, 0);
}

TEST(DesktopUrlOpener, WithoutALauncherItOnlyLogs) {
  ScopedLogCapture log;
  DesktopUrlOpener opener;
  // With no launcher set, an allowed address counts as opened and the log line is the only effect.
  EXPECT_TRUE(opener.Open("https://example.org/"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "https://example.org/"));
}

TEST(DesktopUrlOpener, ALauncherFailureIsReported) {
  DesktopUrlOpener opener({}, [](const std::vector<std::string>&) { return false; });
  EXPECT_FALSE(opener.Open("https://example.org/"));
}

TEST(FakeUrlOpener, RecordsOpenedAndRefused) {
  FakeUrlOpener urls;
  // The fake applies the address rules too, but records the address as the caller gave it, without
  // turning it into a store page.
  EXPECT_TRUE(urls.Open("market://details?id=com.example.game"));
  EXPECT_FALSE(urls.Open("ftp://example.org/"));
  EXPECT_EQ(urls.opened(), std::vector<std::string>{"market://details?id=com.example.game"});
  EXPECT_EQ(urls.refused(), std::vector<std::string>{"ftp://example.org/"});
}

TEST(DesktopUrlOpener, ComposedMailCarriesOnlyItsEncodedTexts) {
  std::vector<std::vector<std::string>> launched;
  DesktopUrlOpener opener({}, [&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  EXPECT_TRUE(opener.Compose({"help@example.org", "A/B", "line 1\n&attach=x"}));
  ASSERT_EQ(launched.size(), 1u);
  // The slash becomes %2F, the newline %0A and the ampersand %26, so "&attach=x" stays text in the
  // body and can't become a field of its own.
  EXPECT_EQ(launched[0][1], "mailto:help@example.org?subject=A%2FB&body=line%201%0A%26attach%3Dx");
  // The recipient is checked rather than encoded: a "?" inside it would begin the header fields
  // and let it add a cc.
  EXPECT_FALSE(opener.Compose({"help@example.org?cc=x@example.org", "s", "b"}));
  EXPECT_FALSE(opener.Compose({"", "s", "b"}));
  // Still 1, so neither refused mail reached the launcher.
  EXPECT_EQ(launched.size(), 1u);
}

TEST(PercentEncode, KeepsOnlyUnreservedCharacters) {
  EXPECT_EQ(PercentEncode("FEEDBACK/SUGGESTION"), "FEEDBACK%2FSUGGESTION");
  // A space becomes %20 and not "+", and a literal plus is escaped as %2B, so the two can't be
  // confused.
  EXPECT_EQ(PercentEncode("a b+c\n~_.-"), "a%20b%2Bc%0A~_.-");
  // Encoding works byte by byte, so a two-byte UTF-8 letter gives two escapes. Bytes above 0x7F
  // must be treated as unsigned for this to hold.
  EXPECT_EQ(PercentEncode("\xc3\xa9"), "%C3%A9");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The real launcher, with a harmless program in place of the desktop's opener.
TEST(SpawnProgram, StartsWithAnArgumentVectorAndReportsAMissingProgram) {
  // The second argument holds a space, a semicolon and a command substitution, which a shell would
  // act on; here it is plain data that "true" ignores.
  EXPECT_TRUE(SpawnProgram({"true", "https://example.org/a b;$(reboot)"}));
  ScopedLogCapture log;
  EXPECT_FALSE(SpawnProgram({"/nonexistent/opener", "https://example.org/"}));
  EXPECT_TRUE(log.ContainsError("/nonexistent/opener"));
  // An empty vector names no program to start, so it is a failure.
  EXPECT_FALSE(SpawnProgram({}));
}

}  // namespace
}  // namespace engine
