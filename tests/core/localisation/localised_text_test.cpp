/*
 * Checks that the localised text components put the right string, casing and font on the text
 * component beside them. The fixture supplies one Turkish string through a temporary content root
 * and selects "tr" before any component is made. Each test builds its text component first, then
 * adds the localised one inside a construction scope, so that its fields are set before it wakes.
 * The font test adds the Language and FontLocalisation objects that the mesh version depends on.
 */
#include "core/localisation/localised_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "core/localisation/language.h"
#include "engine/render/text_mesh.h"
#include "engine/resources/resources.h"
#include "engine/services/fake_services.h"
#include "engine/testing/test_world.h"
#include "engine/ui/text.h"

namespace {

using namespace UniLocalisation;

class LocalisedTextTest : public ::testing::Test {
 protected:
  // The file must exist and the root must be set before the language is selected. The folder name
  // holds just the process id, so tests in one process reuse the path and rely on TearDown to
  // empty it.
  void SetUp() override {
    previousRoot_ = engine::Resources::root();
    root_ = std::filesystem::temp_directory_path() / ("loc_text_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "tr");
    std::ofstream(root_ / "tr" / "s.xml") << R"(<R><String id="title">iyi oyun</String></R>)";
    engine::Resources::SetRoot(root_);
    Localisation::ResetForTesting();
    Localisation::SetSelectedLanguageCode("tr");
  }
  void TearDown() override {
    Localisation::ResetForTesting();
    engine::Resources::SetRoot(previousRoot_);
    std::filesystem::remove_all(root_);
  }
  std::filesystem::path root_, previousRoot_;
  // A member, so it is created before SetUp and destroyed after TearDown.
  engine::testing::TestWorld tw;
};

// Upper-casing runs on the joined text "<i>iyi oyun!", not on the looked-up string alone. That is
// why the i inside the prefix changes as well.
TEST_F(LocalisedTextTest, UiTextJoinsPrefixAndSuffixBeforeItsCaseRule) {
  auto& go = tw.Create("Label");
  auto& text = go.AddComponent<engine::Text>();
  {
    engine::World::ConstructionScope scope(tw.world());
    auto& localised = go.AddComponent<LocalisedUIText>();
    localised.prefix = "<i>";
    localised.localisedText.localisationID = "title";
    localised.suffixe = "!";
    localised.caseMode = LocalisedUIText::ECaseMode::ForceUpperCase;
  }
  // Turkish casing: i becomes İ.
  EXPECT_EQ(text.text(), "<İ>İYİ OYUN!");
}

TEST_F(LocalisedTextTest, FontLocalisationAlwaysStartsFromTheInitialSize) {
  engine::FakeServices fakes(tw.world());
  auto& languageObject = tw.Create("Language");
  {
    engine::World::ConstructionScope scope(tw.world());
    auto& language = languageObject.AddComponent<Language>();
    language.supportedLanguages = {LanguageDefinition(engine::SystemLanguage::English, "en"),
                                   LanguageDefinition(engine::SystemLanguage::Turkish, "tr")};
  }
  // Selected before the fonts and the mesh text exist, so both already find Turkish when they
  // wake.
  Language::Instance()->SetSelectedLanguageCode("tr");

  auto& schemes = tw.Create("Schemes");
  // Schemes are filled after AddComponent without a scope, since they are read later, through the
  // pointers that FontLocalisation is given. Both sit on an object that stays alive for the whole
  // test.
  auto& reference = schemes.AddComponent<FontLocalisationScheme>();
  reference.fonts = {LanguageFont{"Latin", 0, ETextCase::Free, engine::FontStyle::Normal}};
  auto& turkish = schemes.AddComponent<FontLocalisationScheme>();
  turkish.fonts = {LanguageFont{"LatinExtended", 0.2f, ETextCase::UpperCase, engine::FontStyle::Bold}};
  auto& fontsObject = tw.Create("Fonts");
  {
    engine::World::ConstructionScope scope(tw.world());
    auto& fonts = fontsObject.AddComponent<FontLocalisation>();
    // The "en" scheme lists the font the mesh starts with, Latin, and the "tr" scheme has
    // LatinExtended in the same place, which is what the mesh ends up with.
    fonts.languageFonts = {LanguageFonts{"en", &reference}, LanguageFonts{"tr", &turkish}};
  }

  auto& meshObject = tw.Create("Mesh");
  auto& mesh = meshObject.AddComponent<engine::TextMesh>();
  // Font and size must be set before the localised component wakes, because it takes them as its
  // starting point.
  mesh.SetFont("Latin");
  mesh.SetCharacterSize(1);
  LocalisedTextMesh* localised = nullptr;
  {
    engine::World::ConstructionScope scope(tw.world());
    localised = &meshObject.AddComponent<LocalisedTextMesh>();
    localised->localisedText.localisationID = "title";
  }
  EXPECT_EQ(mesh.font(), "LatinExtended");
  EXPECT_FLOAT_EQ(mesh.characterSize(), 1.2f);
  EXPECT_EQ(mesh.fontStyle(), engine::FontStyle::Bold);
  // A second update must again start from size 1: with the 0.2 of the Turkish font it gives 1.2.
  // Starting from the current size would make the text grow at every update.
  localised->UpdateText();
  EXPECT_FLOAT_EQ(mesh.characterSize(), 1.2f);
  tw.Step();
  EXPECT_EQ(mesh.text(), "İYİ OYUN");  // the mesh's case rule, in the selected language's casing

  // A second one in a later scene removes its own object while the first lives.
  engine::Ref<engine::GameObject> second(&tw.Create("Fonts 2"));
  second->AddComponent<FontLocalisation>();
  tw.Step();
  EXPECT_FALSE(second);
}

}  // namespace
