// Names over heads: upright on a swing, stacked apart when runners stand together, the player's on top.
#include <gtest/gtest.h>

#include <cmath>

#include "content/scenes/race/name_tags.h"
#include "engine/object/transform.h"
#include "engine/render/text_mesh.h"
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
