// Names over heads: upright on a swing, stacked apart when runners stand together, the player's on top.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/scenes/race/name_tags.h"
#include "engine/input/input_events.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "race/run_s2_character_base.h"
#include "tests/race/race_fixture.h"

namespace race::testing {
namespace {

TEST(NameTags, RunnersTogetherGetSeparateLinesWithThePlayersOnTop) {
  RaceFixture f;
  ASSERT_TRUE(f.StartRace());
  f.tw.Step(1);
  const auto& tags = content::NameTag::shown();
  ASSERT_GE(tags.size(), 2u);
  const content::NameTag* player = nullptr;
  for (const content::NameTag* t : tags)
    if (t->isPlayer) player = t;
  ASSERT_NE(player, nullptr);
  // At the start every runner stands at the same x: no two names share a line.
  for (size_t i = 0; i < tags.size(); ++i) {
    for (size_t j = i + 1; j < tags.size(); ++j) {
      const Vector3 a = tags[i]->transform().position(), b = tags[j]->transform().position();
      EXPECT_GT(std::abs(a.y - b.y), 0.3f) << tags[i]->text->text() << " and " << tags[j]->text->text();
    }
    if (tags[i] != player) {
      EXPECT_GT(player->transform().position().y, tags[i]->transform().position().y);
    }
  }
}

// Runners bunched at the start: each shown rank stands on its own name's line,
// ahead of the name, so no two ranks print over one another.
TEST(NameTags, EachRankLeadsItsNameSoBunchedRanksNeverOverlap) {
  RaceFixture f;
  ASSERT_TRUE(f.StartRace());
  f.tw.Step(30);
  struct Line {
    std::string name;
    float rankX, nameX, y;
  };
  std::vector<Line> lines;
  for (const content::NameTag* tag : content::NameTag::shown()) {
    const engine::GameObject* model = tag->runner->ModelObject();
    ASSERT_NE(model, nullptr);
    const engine::TextMesh* rank = model->GetComponent<RunS2CharacterBase>()->rankField.get();
    ASSERT_NE(rank, nullptr);
    if (!rank->gameObject().activeInHierarchy()) continue;
    const Vector3 r = rank->transform().position(), n = tag->transform().position();
    EXPECT_NEAR(r.y, n.y, 1e-3f) << tag->text->text() << ": the rank stands on its name's line";
    EXPECT_LT(r.x, n.x - 0.3f) << tag->text->text() << ": the rank leads its name";
    lines.push_back({tag->text->text(), r.x, n.x, r.y});
  }
  ASSERT_GE(lines.size(), 2u) << "ranks shown while racing";
  for (size_t i = 0; i < lines.size(); ++i)
    for (size_t j = i + 1; j < lines.size(); ++j)
      EXPECT_FALSE(std::abs(lines[i].y - lines[j].y) < 0.3f && std::abs(lines[i].rankX - lines[j].rankX) < 0.3f)
          << lines[i].name << " and " << lines[j].name << ": their ranks print over one another";
}

// The longest name the field takes, over a runner near the screen's left edge
// at the start: its plate, rank and all, stays whole on the screen.
TEST(NameTags, ALongNameStaysOnTheScreen) {
  RaceFixture f(1, RaceFixture::Loading::Done,
                [](engine::Preferences& prefs) { prefs.SetString("nickname", std::string(16, 'W')); });
  f.tw.input().Queue(engine::Time::frameCount() + 1, engine::ScreenEvent{540, 960, 96});
  f.tw.Step(2);
  ASSERT_TRUE(f.StartRace());
  f.tw.Step(30);
  const engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  const content::NameTag* player = nullptr;
  for (const content::NameTag* t : content::NameTag::shown())
    if (t->isPlayer) player = t;
  ASSERT_NE(player, nullptr);
  ASSERT_EQ(player->text->text(), std::string(16, 'W'));
  const engine::Renderer* plate = player->plate->GetComponent<engine::Renderer>();
  ASSERT_NE(plate, nullptr);
  const engine::Bounds b = plate->bounds();
  const float left = camera->WorldToScreenPoint(b.min()).x, right = camera->WorldToScreenPoint(b.max()).x;
  EXPECT_GE(left, 0) << "the plate runs off the left edge";
  EXPECT_LE(right, 540) << "the plate runs off the right edge";
}

TEST(NameTags, ANameStaysUprightWhileItsRunnerTurns) {
  RaceFixture f;
  ASSERT_TRUE(f.StartRace());
  Controller& runner = f.player();
  runner.transform().SetEulerAngles(Vector3(0, 0, 70));  // as a swing turns it
  f.tw.Step(1);
  EXPECT_TRUE(engine::RotationsEqual(runner.nameField->transform().rotation(), engine::IdentityQuaternion()));
}

}  // namespace
}  // namespace race::testing
