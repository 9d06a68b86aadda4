/*
 * Checks text lookup by id, the choice of language and the case and reversal helpers. Most tests
 * write small XML files into a temporary content root, where the first folder is the language
 * code, and then ask Localisation for strings, which loads the language and falls back to the
 * default one and finally to the id. Localisation is static and caches what it has read, so it is
 * reset around each test that loads files. The Language tests add a world with fake device
 * services and stored preferences, and the last test reads the texts in the source tree.
 */
#include "core/localisation/localisation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "core/localisation/language.h"
#include "core/localisation/text_case.h"
#include "engine/log/log.h"
#include "engine/resources/resources.h"
#include "engine/services/fake_services.h"
#include "engine/testing/test_world.h"

namespace {

using UniLocalisation::Language;
using UniLocalisation::LanguageDefinition;
using UniLocalisation::Localisation;

// A content root of its own per test, with the files each test writes.
class LocalisationTest : public ::testing::Test {
 protected:
  // The order matters: the new root is in place before Localisation is reset, so whatever is read
  // afterwards comes from this test's files. Process id and test name together keep parallel runs
  // out of each other's folders.
  void SetUp() override {
    previousRoot_ = engine::Resources::root();
    root_ = std::filesystem::temp_directory_path() /
            ("loc_test_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an earlier process with the same id would add its strings to this test.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    engine::Resources::SetRoot(root_);
    Localisation::ResetForTesting();
  }
  // Clears the cache first, so texts read from the temporary files do not reach a later test, then
  // puts the old root back before deleting the folder.
  void TearDown() override {
    Localisation::ResetForTesting();
    engine::Resources::SetRoot(previousRoot_);
    std::filesystem::remove_all(root_);
  }
  void Write(const std::string& path, const std::string& text) {
    const auto file = root_ / path;
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and can be read at once.
    std::ofstream(file) << text;
  }

  std::filesystem::path root_, previousRoot_;
};

// French defines just "play". "quit" is therefore taken from en-GB, the default after a reset, and
// "missing", which neither has, comes back as its own id.
TEST_F(LocalisationTest, LookupFallsBackToTheDefaultLanguageThenToTheId) {
  Write("en-GB/strings.xml",
        R"(<Texts><String id="play">Play</String><String id="quit">Quit</String></Texts>)");
  Write("fr/strings.xml", R"(<Texts><String id="play">Jouer</String></Texts>)");
  Localisation::SetSelectedLanguageCode("fr");

  struct Case {
    const char* id;
    const char* expected;
  } cases[] = {{"play", "Jouer"}, {"quit", "Quit"}, {"missing", "missing"}};
  for (const Case& c : cases) EXPECT_EQ(Localisation::GetString(c.id), c.expected) << c.id;

  // The selected language is the default one: still the id when neither has it.
  EXPECT_EQ(Localisation::GetString("quit", "en-GB"), "Quit");
  EXPECT_EQ(Localisation::GetString("nothing", "en-GB"), "nothing");
}

// Changing the default does not move the selection: with nothing selected, the selected code stays
// the built-in en-GB even though the default is now "en".
TEST_F(LocalisationTest, SelectedCodeIsTheBuiltInDefaultUntilOneIsSelected) {
  Localisation::SetDefaultLanguageCode("en");
  EXPECT_EQ(Localisation::DefaultLanguageCode(), "en");
  EXPECT_EQ(Localisation::SelectedLanguageCode(), "en-GB");
}

// Strings are found at any depth, other elements are ignored and numeric entities are decoded:
// &#252; and &#223; become ü and ß. The three entries are title, dup and b.
TEST_F(LocalisationTest, ReadsNestedStringsWithEntitiesAndKeepsTheFirstDefinition) {
  Write("de/a.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<Root><Menu><Page><String id="title">Gr&#252;&#223;e &amp; mehr</String></Page></Menu>
<String id="dup">first</String><Other name="x"/></Root>)");
  // Text inside nested markup is joined to the text around it, so B and old give "Bold". The
  // second dup collides with the one in a.xml, and the expected message depends on a.xml being
  // read first.
  Write("de/b.xml", R"(<Root><String id="dup">second</String><String id="b">B<i>old</i></String></Root>)");

  // Capture starts before the first access to "de", because the duplicate is reported while the
  // language loads, not when a string is looked up.
  engine::ScopedLogCapture log;
  const auto& de = Localisation::GetLanguage("de");
  EXPECT_EQ(de.stringById().size(), 3u);
  EXPECT_EQ(Localisation::GetString("title", "de"), "Grüße & mehr");
  EXPECT_EQ(Localisation::GetString("b", "de"), "Bold");
  EXPECT_EQ(Localisation::GetString("dup", "de"), "first");
  EXPECT_TRUE(log.ContainsError(
      "The translation for dup in de Already exist : first\nThe new translation : second will be ignored."));
}

// A fault costs as little as possible: an element without an id is skipped while its neighbour is
// kept, and a file that breaks off keeps what came before the break. An empty file counts as a
// parse error, and the files after it still load.
TEST_F(LocalisationTest, BrokenResourcesAreReportedAndTheRestStillLoads) {
  Write("it/1_missing_id.xml", R"(<R><String>no id</String><String id="ok">Va bene</String></R>)");
  Write("it/2_bad.xml", R"(<R><String id="early">Presto</String><String id="late">)");
  Write("it/3_empty.xml", "");
  Write("it/4_good.xml", R"(<R><String id="good">Buono</String></R>)");

  engine::ScopedLogCapture log;
  EXPECT_EQ(Localisation::GetString("ok", "it"), "Va bene");
  EXPECT_EQ(Localisation::GetString("good", "it"), "Buono");
  EXPECT_EQ(Localisation::GetString("early", "it"), "Presto");  // read before the parse error
  EXPECT_TRUE(log.ContainsWarning("A String element without an id in it/1_missing_id.xml"));
  EXPECT_TRUE(log.ContainsError("Error parsing : it/2_bad.xmlMsg : "));
  EXPECT_TRUE(log.ContainsError("Error parsing : it/3_empty.xmlMsg : "));

  // The language is cached despite the faults: later lookups parse nothing again.
  const size_t linesAfterLoad = log.lines().size();
  EXPECT_EQ(Localisation::GetString("ok", "it"), "Va bene");
  EXPECT_EQ(Localisation::GetString("unknown", "it"), "unknown");
  EXPECT_EQ(log.lines().size(), linesAfterLoad);
}

// A code without a folder is no failure, and a code that climbs out of the content root finds no
// text either; both give the id.
TEST_F(LocalisationTest, LanguageWithoutResourcesShowsIds) {
  engine::ScopedLogCapture log;
  EXPECT_EQ(Localisation::GetString("play", "xx"), "play");
  EXPECT_EQ(Localisation::GetString("play", "../escape"), "play");
}

TEST_F(LocalisationTest, LanguageChoosesStoredThenDeviceThenDefault) {
  engine::testing::TestWorld tw;
  engine::FakeServices fakes(tw.world());
  // German has no entry in the list below, so the choice ends at "en", the first entry.
  fakes.device.language = engine::SystemLanguage::German;  // not supported below

  // Hands back a Ref instead of a pointer because the object may be destroyed during the next
  // step, and the Ref then compares equal to null.
  auto addLanguage = [&] {
    auto& go = tw.Create("Language");
    auto& language = go.AddComponent<Language>();
    return engine::Ref<Language>(language);
  };
  int changes = 0;
  // Added before the first Language exists, because its Awake already raises the signal once.
  const auto id = Language::onLanguageChange.AddListener([&] { ++changes; });

  {
    // Each AddComponent runs Awake at once; configure before by building in a scene.
    auto& go = tw.Create("Language");
    // Awake is held back until this scope closes, so it sees the filled list. The checks right
    // after the block need no step.
    engine::World::ConstructionScope scope(tw.world());
    auto& language = go.AddComponent<Language>();
    language.supportedLanguages = {LanguageDefinition(engine::SystemLanguage::English, "en"),
                                   LanguageDefinition(engine::SystemLanguage::French, "fr")};
  }
  Language* first = Language::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->SelectedLanguageCode(), "en");
  EXPECT_EQ(Localisation::SelectedLanguageCode(), "en");
  EXPECT_EQ(Localisation::DefaultLanguageCode(), "en");
  // A language chosen automatically is not written to the preferences. A stored code thus means
  // that SetSelectedLanguageCode was called.
  EXPECT_FALSE(tw.prefs().HasKey("SelectedLanguageCode"));
  EXPECT_EQ(changes, 1);

  // A duplicate removes its own object while the first one lives.
  auto duplicate = addLanguage();
  tw.Step();
  EXPECT_EQ(duplicate, nullptr);
  EXPECT_EQ(Language::Instance(), first);

  first->SetSelectedLanguageCode("fr");
  EXPECT_EQ(tw.prefs().GetString("SelectedLanguageCode"), "fr");
  EXPECT_EQ(Localisation::SelectedLanguageCode(), "fr");
  // Going from 1 to 2 also shows that the duplicate raised no change before it was removed.
  // Selecting the current code again, below, raises none either.
  EXPECT_EQ(changes, 2);
  first->SetSelectedLanguageCode("fr");
  EXPECT_EQ(changes, 2);

  // The next scene's Language reads the stored code.
  engine::Destroy(&first->gameObject());
  // The old Language must be gone before the next one is added, or the new one would be removed as
  // a duplicate.
  tw.Step();
  // Makes the static side forget "fr", so the stored preference is the sole place the next
  // Language can get it from. The device still says German.
  Localisation::ResetForTesting();
  auto next = addLanguage();
  tw.Step();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->SelectedLanguageCode(), "fr");
  EXPECT_EQ(Localisation::SelectedLanguageCode(), "fr");
  // The signal is static and outlives this test, while the listener refers to the local counter.
  // Left in place, it would write to a dead variable at the next change.
  Language::onLanguageChange.RemoveListener(id);
}

// Nothing is stored in this world, so the device decides: French has an entry and wins over "en",
// although "en" comes first in the list.
TEST_F(LocalisationTest, DeviceLanguageWithAnEntryIsSelected) {
  engine::testing::TestWorld tw;
  engine::FakeServices fakes(tw.world());
  fakes.device.language = engine::SystemLanguage::French;
  auto& go = tw.Create("Language");
  {
    engine::World::ConstructionScope scope(tw.world());
    auto& language = go.AddComponent<Language>();
    language.supportedLanguages = {LanguageDefinition(engine::SystemLanguage::English, "en"),
                                   LanguageDefinition(engine::SystemLanguage::French, "fr")};
  }
  EXPECT_EQ(Language::Instance()->SelectedLanguageCode(), "fr");
}

// Turkish pairs i with İ and ı with I, so lowering IŞIK gives ışık in "tr" but işik in "en". The
// code "tr-TR" behaves like "tr", which shows that a region suffix does not switch the rule off.
TEST(TextCaseTest, CaseMappingIsUnicodeAwareAndFollowsTheLanguage) {
  struct Case {
    const char* text;
    const char* code;
    const char* upper;
    const char* lower;
  } cases[] = {
      {"Привет, Ελλάδα", "ru", "ПРИВЕТ, ΕΛΛΆΔΑ", "привет, ελλάδα"},
      {"istanbul IŞIK", "en", "ISTANBUL IŞIK", "istanbul işik"},
      {"istanbul IŞIK", "tr", "İSTANBUL IŞIK", "istanbul ışık"},
      {"İi Iı", "tr-TR", "İİ II", "ii ıı"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UniLocalisation::ToUpper(c.text, c.code), c.upper) << c.text << " " << c.code;
    EXPECT_EQ(UniLocalisation::ToLower(c.text, c.code), c.lower) << c.text << " " << c.code;
  }
  // Bytes that are not UTF-8 pass through.
  EXPECT_EQ(UniLocalisation::ToUpper("a\xff" "b", "en"), "A\xff" "B");
}

TEST(TextCaseTest, FlipStringReversesEachLineByCharacter) {
  // Lines keep their order and just their contents are turned round; a final newline stays at the
  // end.
  EXPECT_EQ(Localisation::FlipString("abc\nde"), "cba\ned");
  EXPECT_EQ(Localisation::FlipString("שלום\n"), "םולש\n");
  // A combining accent stays on its letter.
  EXPECT_EQ(Localisation::Reverse("e\xcc\x81z"), "ze\xcc\x81");
}

}  // namespace

namespace {

// The shipped texts: every language reads without a complaint and defines every id of the default one.
TEST(ShippedLocalisationTest, EveryLanguageDefinesTheDefaultIds) {
  // There is no fixture here, so the test saves and restores the root and resets Localisation
  // itself, before and after.
  const auto previous = engine::Resources::root();
  engine::Resources::SetRoot(std::filesystem::path(COLLECTION_SOURCE_DIR) / "content");
  Localisation::ResetForTesting();
  engine::ScopedLogCapture log;
  // A reference into the cached language, kept while eleven others load. It relies on the cache
  // not moving earlier entries when it grows.
  const auto& reference = Localisation::GetLanguage("en-GB").stringById();
  EXPECT_GE(reference.size(), 10u);
  for (const char* code : {"en", "tr", "ru", "zh", "ko", "ja", "pt", "de", "fr", "es", "it"}) {
    const auto& language = Localisation::GetLanguage(code).stringById();
    // Equal size plus every reference id present means the two sets of ids are identical, so a
    // language can have no extra ids either.
    EXPECT_EQ(language.size(), reference.size()) << code;
    for (const auto& [id, text] : reference) EXPECT_TRUE(language.count(id)) << code << " " << id;
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0);
  Localisation::ResetForTesting();
  engine::Resources::SetRoot(previous);
}

}  // namespace
