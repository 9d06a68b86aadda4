#include "content/scenes/race/name_tags.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/text/text_layout.h"
#include "engine/time/time.h"
#include "race/controller.h"
#include "race/run_s2_character_base.h"

namespace race::content {

namespace {
std::vector<NameTag*>& Tags() {
  static std::vector<NameTag*> tags;
  return tags;
}
int& LaidOutFrame() {
  static int frame = -1;
  return frame;
}
}  // namespace

const std::vector<NameTag*>& NameTag::shown() { return Tags(); }

void NameTag::OnEnable() {
  auto& tags = Tags();
  if (std::find(tags.begin(), tags.end(), this) == tags.end()) tags.push_back(this);
  // Computers in the order they were made, the player's last, so it lands on top of a stack.
  std::stable_sort(tags.begin(), tags.end(), [](const NameTag* a, const NameTag* b) {
    if (a->isPlayer != b->isPlayer) return !a->isPlayer;
    return a->GetInstanceID() < b->GetInstanceID();
  });
}

void NameTag::OnDisable() { std::erase(Tags(), this); }

void NameTag::LateUpdate() {
  if (LaidOutFrame() == engine::Time::frameCount()) return;
  LaidOutFrame() = engine::Time::frameCount();
  LayOutAll();
}

// A line's height as drawn (the glyphs' box is about twice the nominal size) and a name's width.
float NameTag::LineHeight() const {
  const engine::TextMesh* t = text.get();
  if (!t) return kMinLine;
  const float nominal = t->characterSize() * 0.1f * static_cast<float>(t->fontSize() > 0 ? t->fontSize() : 13);
  return std::max(kMinLine, 2.1f * nominal);
}

float NameTag::Measured::Of(const engine::TextMesh& t) {
  if (text != &t || version != t.version()) {
    text = &t;
    version = t.version();
    width = engine::MeasureText(t.LayoutBlock()).x * t.unitsPerPixel();
  }
  return width;
}

float NameTag::RankWidth(const engine::TextMesh& rank) { return rank_.Of(rank) + 0.2f; }

float NameTag::Width() {
  const engine::TextMesh* t = text.get();
  return t ? name_.Of(*t) + 0.3f : 1.0f;
}

// Where a name `halfWidth` either side of its centre stands across the plane at `z`: over
// the runner's feet, moved in just enough to show whole while the runner is in sight.
float NameTag::KeptInView(Vector3 feet, float halfWidth, float z) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return feet.x;
  const Vector3 seen = camera->WorldToViewportPoint(feet);
  if (seen.z <= 0 || seen.x < 0 || seen.x > 1) return feet.x;
  const Vector3 onPlane = camera->WorldToViewportPoint(Vector3(feet.x, feet.y + kHeight, z));
  if (onPlane.z <= 0) return feet.x;
  constexpr float kMargin = 0.15f;
  const float left = camera->ViewportToWorldPoint(Vector3(0, onPlane.y, onPlane.z)).x + halfWidth + kMargin;
  const float right = camera->ViewportToWorldPoint(Vector3(1, onPlane.y, onPlane.z)).x - halfWidth - kMargin;
  if (left > right) return feet.x;
  return std::clamp(feet.x, left, right);
}

void NameTag::LayOutAll() {
  struct Placed {
    float x, y, halfWidth;
  };
  auto feetOf = [](const Controller& c) {
    const engine::GameObject* model = c.ModelObject();
    return model ? model->transform().position() : c.transform().position() - Vector3(0, 1, 0);
  };
  // One plane for every name, just in front of the nearest runner, so stacking on it is stacking on screen.
  float front = 1e9f;
  for (NameTag* tag : Tags())
    if (const Controller* c = tag->runner.get()) front = std::min(front, feetOf(*c).z);
  std::vector<Placed> placed;
  for (NameTag* tag : Tags()) {
    const Controller* c = tag->runner.get();
    if (!c) continue;
    const Vector3 feet = feetOf(*c);
    // The runner's rank, while it shows, leads its name on the same plate: over the heads of
    // runners bunched together the ranks would otherwise print over one another on the sky.
    engine::TextMesh* rank = nullptr;
    if (const engine::GameObject* model = c->ModelObject())
      if (const RunS2CharacterBase* character = model->GetComponent<RunS2CharacterBase>())
        if (engine::TextMesh* r = character->rankField.get(); r && r->gameObject().activeInHierarchy() && !r->text().empty())
          rank = r;
    const float rankWidth = rank ? tag->RankWidth(*rank) : 0;
    const float halfWidth = 0.5f * (tag->Width() + rankWidth);
    const float gap = tag->LineHeight();
    float y = feet.y + kHeight;
    const float x = KeptInView(feet, halfWidth, front - 0.6f);
    // Up past every name already placed that it would cover. Each pass only raises it, and it
    // settles within one pass per name placed.
    for (size_t pass = 0; pass <= placed.size(); ++pass) {
      bool moved = false;
      for (const Placed& p : placed)
        if (std::abs(p.x - x) < p.halfWidth + halfWidth && y < p.y + gap - 1e-4f && y > p.y - gap + 1e-4f) {
          y = p.y + gap;
          moved = true;
        }
      if (!moved) break;
    }
    placed.push_back({x, y, halfWidth});
    engine::Transform& t = tag->transform();
    t.SetPosition(Vector3(x + 0.5f * rankWidth, y, front - 0.6f));
    t.SetRotation(engine::IdentityQuaternion());
    if (rank) {
      rank->transform().SetPosition(Vector3(x - halfWidth + 0.5f * rankWidth, y, front - 0.62f));
      rank->transform().SetRotation(engine::IdentityQuaternion());
    }
    if (engine::GameObject* plate = tag->plate.get()) {
      plate->transform().SetLocalPosition(Vector3(-0.5f * rankWidth, 0, 0.02f));
      plate->transform().SetLocalScale(Vector3(2 * halfWidth, 0.9f * gap, 1));
    }
  }
}

}  // namespace race::content
