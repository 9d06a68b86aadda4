/*
 * Checks what the race writes on its labels: number patterns, the texts of each language and the
 * fonts that draw them. MultiLanguageControl keeps the current language and its text table in
 * static state, so tests clear it to stay independent of each other. A lookup that fails returns a
 * marker sentence instead of an error, and the completeness tests search for those markers. The
 * font tests then switch languages on a live label and compare the font and material it ends up
 * with.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/log/log.h"
#include "engine/resources/resources.h"
#include "engine/resources/utf8.h"
#include "engine/text/fonts.h"
#include "engine/testing/test_world.h"
#include "race/texts/multi_language_control.h"
#include "race/texts/number_format.h"
#include "race/texts/race_text_keys.h"

namespace race {
namespace {

struct FormatCase {
  double value;
  const char* pattern;
  const char* expected;
};

TEST(NumberFormat, PatternsOfTheRaceLabels) {
  // A 0 in the pattern always prints a digit, while a # prints one only if it is needed: 5.5 gives
  // "05.50" with zeros, and 0.5 gives ".5" with #. A value that rounds to zero under # alone
  // prints nothing, not even the minus sign of -0.001. Rounding can also add a digit beyond the
  // pattern, as 99.999 becomes "100.00".
  const FormatCase cases[] = {
      {41.37f, "00.00", "41.37"},  {5.5, "00.00", "05.50"},     {0, "00.00", "00.00"},
      {123.456, "00.00", "123.46"}, {0.125, "00.00", "00.13"},  // half away from zero on the exact value
      {0.015, "00.00", "00.01"},    // 0.015 is a little below half in binary
      {99.999, "00.00", "100.00"},  {0, "###.##", ""},          {41.0, "###.##", "41"},
      {40.42f, "###.##", "40.42"},  {0.5, "##.##", ".5"},       {68.136, "##.##", "68.14"},
      {100, "##.##", "100"},        {-313.834, "##.##", "-313.83"}, {-0.001, "##.##", ""},
      {7, "{0}", "7"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected) << c.value << " " << c.pattern;
}

class RaceTexts : public ::testing::Test {
 protected:
  // Cleared before and after, so neither a test that ran earlier nor the next one sees a language
  // or table left over from this one.
  void SetUp() override { MultiLanguageControl::ClearStatics(); }
  void TearDown() override { MultiLanguageControl::ClearStatics(); }
  engine::testing::TestWorld world;
};

// A small resource with one entry for each kind of trouble: a language left out, a repeated name,
// an empty text, and an element that is not a TextKey. The comments placed before the top element
// and before the list check that the reader steps over them.
constexpr const char* kFixture = R"(<?xml version="1.0"?>
<!-- a comment before the top element -->
<Root>
  <!-- and one before the list -->
  <List>
    <TextKey name="onlyEnglish"><EN>Hello</EN></TextKey>
    <TextKey name="twice"><EN>One</EN><DE>Eins</DE></TextKey>
    <TextKey name="twice"><EN>Two</EN><DE>Zwei</DE></TextKey>
    <TextKey name="empty"><EN></EN><DE></DE></TextKey>
    <TextKey name="both"><EN>Play</EN><DE>Spielen</DE></TextKey>
    <Other name="ignored"><EN>x</EN></Other>
  </List>
</Root>)";

TEST_F(RaceTexts, MarkersForMissingRepeatedAndEmptyTexts) {
  // A key absent from the table, or present without the chosen language, gives the key, the
  // language in brackets and "No Text defined". A repeated key gives its own marker rather than
  // the first or the last text, and an entry that is there but empty gives a third one.
  struct Case {
    Languages language;
    const char* key;
    std::string expected;
  };
  const Case cases[] = {
      {Languages::EN, "onlyEnglish", "Hello"},
      {Languages::DE, "onlyEnglish", "onlyEnglish[DE] No Text defined"},
      {Languages::EN, "twice", "twice has been found multiple times in the XML allowed only once!"},
      {Languages::EN, "empty", "No Text for empty found"},
      {Languages::DE, "both", "Spielen"},
      {Languages::EN, "ignored", "ignored[EN] No Text defined"},
      {Languages::EN, "unknown", "unknown[EN] No Text defined"},
  };
  for (const Case& c : cases) {
    MultiLanguageControl::ClearStatics();
    // The language is set without reading the resource, then the fixture is read for it.
    engine::ScopedLogCapture quiet;
    MultiLanguageControl::SetCurrentLanguage(c.language);
    MultiLanguageControl::CreateContentFromText(kFixture, "fixture");
    EXPECT_EQ(MultiLanguageControl::GetText(c.key), c.expected) << c.key;
  }
}

TEST_F(RaceTexts, BrokenResourceIsLoggedAndGivesMarkers) {
  // In turn: elements left open, no text at all, a top element without the list, and text that is
  // not XML. Each must log an error, and lookups must still return a marker.
  const char* broken[] = {"<Root><List><TextKey name=\"a\"><EN>x</EN>", "", "<Root/>", "not xml at all"};
  for (const char* text : broken) {
    // Without this, the table of an earlier text could answer for the next one. No language is
    // chosen afterwards, so the marker names EN, the one in force after clearing.
    MultiLanguageControl::ClearStatics();
    engine::ScopedLogCapture log;
    MultiLanguageControl::CreateContentFromText(text, "broken");
    EXPECT_TRUE(log.ContainsError()) << text;
    EXPECT_EQ(MultiLanguageControl::GetText("a"), "a[EN] No Text defined");
  }
}

TEST_F(RaceTexts, EveryKeyOfTheScreensHasAnEnglishText) {
  engine::ScopedLogCapture log;
  MultiLanguageControl::SetCurrentLanguage(Languages::EN);
  EXPECT_FALSE(log.ContainsError());
  for (std::string_view key : kRaceTextKeys) {
    const std::string text = MultiLanguageControl::GetText(key);
    // A faulty entry comes back as a readable sentence, so it can only be noticed by looking for
    // the words of the markers.
    EXPECT_EQ(text.find("No Text"), std::string::npos) << key;
    EXPECT_EQ(text.find("multiple times"), std::string::npos) << key;
  }
  // The star and the hash are placeholders, so a text that lacks its sign would have no place for
  // the value. The percent sentence needs both signs.
  EXPECT_NE(MultiLanguageControl::GetText("eliminateText").find('*'), std::string::npos);
  EXPECT_NE(MultiLanguageControl::GetText("classicModeTip1").find('*'), std::string::npos);
  const std::string sentence = MultiLanguageControl::GetText("percentSentence");
  EXPECT_NE(sentence.find('*'), std::string::npos);
  EXPECT_NE(sentence.find('#'), std::string::npos);
}

TEST_F(RaceTexts, TranslatedLanguagesAreCompleteWithTheirPlaceholders) {
  for (Languages language : {Languages::TR, Languages::RU, Languages::PT, Languages::DE, Languages::FR,
                             Languages::ES, Languages::IT}) {
    MultiLanguageControl::SetCurrentLanguage(language);
    for (std::string_view key : kRaceTextKeys)
      EXPECT_EQ(MultiLanguageControl::GetText(key).find("No Text"), std::string::npos) << LanguageName(language) << " " << key;
    // A translation can lose a placeholder while still looking complete, so these two texts are
    // checked for each language apart from the markers.
    EXPECT_NE(MultiLanguageControl::GetText("eliminateText").find('*'), std::string::npos) << LanguageName(language);
    EXPECT_NE(MultiLanguageControl::GetText("percentSentence").find('#'), std::string::npos) << LanguageName(language);
  }
  // Each change of language is stored as it happens, so the preference holds the last one of the
  // loop, Italian.
  EXPECT_EQ(world.prefs().GetString("CurrentLang"), "IT");
}

TEST_F(RaceTexts, AResourceWithoutTheLanguageIsReadOnce) {
  // A language the resource does not carry leaves the table empty; lookups must not re-read the file each time.
  MultiLanguageControl::SetCurrentLanguage(Languages::ZH);
  MultiLanguageControl::CreateContentFromText(kFixture, "fixture");  // a resource without Chinese
  // The capture starts after the language was set and the fixture read, so just the three lookups
  // can add lines. None may, since the empty table already counts as read.
  engine::ScopedLogCapture log;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(MultiLanguageControl::GetText("play"), "play[ZH] No Text defined");
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(RaceTexts, ChineseKoreanAndJapaneseAreCompleteAndEveryGlyphIsDrawn) {
  engine::Fonts& fonts = engine::Fonts::Default();
  for (Languages language : {Languages::ZH, Languages::KO, Languages::JA}) {
    MultiLanguageControl::SetCurrentLanguage(language);
    for (std::string_view key : kRaceTextKeys) {
      const std::string text = MultiLanguageControl::GetText(key);
      EXPECT_EQ(text.find("No Text"), std::string::npos) << LanguageName(language) << " " << key;
      // Becomes true once the text holds a character above U+2000. Latin text copied over from
      // English has none in its letters, which gives away an entry that was never translated.
      bool foreign = false;
      // The text is decoded to whole characters first, because a glyph belongs to a character and
      // not to one of its UTF-8 bytes.
      for (char32_t ch : engine::DecodeUtf8(text)) {
        foreign |= ch > 0x2000;
        // Control characters such as line breaks are never drawn and so need no glyph.
        EXPECT_TRUE(ch < 0x20 || fonts.Provides(engine::FontFace::Regular, ch))
            << LanguageName(language) << " " << key << ": U+" << std::hex << static_cast<int>(ch) << " has no glyph";
      }
      // Texts made up only of digits, spaces, plus signs and brackets read the same in each
      // language, so they pass without a translated character.
      EXPECT_TRUE(foreign || text.find_first_not_of("+0123456789 ()") == std::string::npos)
          << LanguageName(language) << " " << key << " is not translated: " << text;
    }
    EXPECT_NE(MultiLanguageControl::GetText("eliminateText").find('*'), std::string::npos) << LanguageName(language);
    EXPECT_NE(MultiLanguageControl::GetText("percentSentence").find('#'), std::string::npos) << LanguageName(language);
    EXPECT_NE(MultiLanguageControl::GetText("classicModeTip1").find('*'), std::string::npos) << LanguageName(language);
  }
}

TEST(RaceFonts, LatinLanguagesKeepTheEnglishFamily) {
  // Seven languages share the English font set; the four below need sets of their own. Code that
  // picks a font must therefore go through the family and not the language itself.
  for (Languages l : {Languages::EN, Languages::TR, Languages::PT, Languages::DE, Languages::FR, Languages::ES, Languages::IT})
    EXPECT_EQ(FontFamilyOf(l), Languages::EN);
  for (Languages l : {Languages::RU, Languages::ZH, Languages::KO, Languages::JA}) EXPECT_EQ(FontFamilyOf(l), l);
}

TEST(RaceFonts, LabelsSwapFontAndMaterialByRole) {
  engine::testing::TestWorld world;
  // Each call makes a new material. The checks compare pointers, so every role needs an object of
  // its own for a mix-up to show.
  auto material = [](const char* n) {
    auto m = std::make_shared<engine::SdfMaterial>();
    m->name = n;
    return engine::SdfMaterialPtr(m);
  };
  LanguageFontSet en, ru;
  en.languageType = Languages::EN;
  ru.languageType = Languages::RU;
  // Fills both sets alike, role by role, so that a material in one has a counterpart in the other.
  for (LanguageFontSet* set : {&en, &ru}) {
    const std::string p = set == &en ? "en" : "ru";
    auto font = std::make_shared<engine::SdfFontAsset>();
    font->name = p;
    set->fontAsset = font;
    set->defaultFontMaterial = material((p + "-default").c_str());
    set->blackOutlineFontMaterial = material((p + "-outline").c_str());
    set->titleFontMaterial = material((p + "-title").c_str());
    set->titleUnderlayFontMaterial = material((p + "-underlay").c_str());
    set->titleUnderlayBlackFontMaterial = material((p + "-underlay-black").c_str());
    set->titleUnderlayBlueFontMaterial = material((p + "-underlay-blue").c_str());
    set->transparentOutline = material((p + "-transparent").c_str());
  }
  engine::GameObject& host = world.Create("Texts");
  MultiLanguageControl& control = host.AddComponent<MultiLanguageControl>();
  control.allFonts = {en, ru};
  engine::SdfText& label = world.Create("Label").AddComponent<engine::SdfText>();
  label.SetFont(en.fontAsset);
  // The label starts with a special material rather than the default one. A swap that always fell
  // back to the default would fail the checks below.
  label.SetFontSharedMaterial(control.allFonts[0].titleUnderlayBlueFontMaterial);
  world.Step();
  // The label gets the Russian font and the material with the same role in the Russian set, here
  // the blue underlay, so its look survives the change.
  control.ChangeLanguage(Languages::RU);
  EXPECT_EQ(label.font(), control.allFonts[1].fontAsset);
  EXPECT_EQ(label.fontSharedMaterial(), control.allFonts[1].titleUnderlayBlueFontMaterial);
  // German has no set in allFonts; its family is English, so the first set is used and the label
  // returns to exactly what it had at the start.
  control.ChangeLanguage(Languages::DE);  // back to the Latin family
  EXPECT_EQ(label.font(), control.allFonts[0].fontAsset);
  EXPECT_EQ(label.fontSharedMaterial(), control.allFonts[0].titleUnderlayBlueFontMaterial);
  // This test does not use the RaceTexts fixture, so it has to clear the static language state
  // itself.
  MultiLanguageControl::ClearStatics();
}

TEST(RaceFonts, NoFontSetLeavesLabelsAlone) {
  engine::testing::TestWorld world;
  MultiLanguageControl& control = world.Create("Texts").AddComponent<MultiLanguageControl>();
  engine::SdfText& label = world.Create("Label").AddComponent<engine::SdfText>();
  world.Step();
  // With allFonts empty there is nothing to switch to. The change must still go through, leaving
  // the label and the current font null.
  control.ChangeLanguage(Languages::JA);
  EXPECT_EQ(label.font(), nullptr);
  EXPECT_EQ(control.currentFont(), nullptr);
  MultiLanguageControl::ClearStatics();
}

}  // namespace
}  // namespace race
