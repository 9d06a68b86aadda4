// The templates of the ball-snake scene: ball, block, pickup, bar and the two
// burst effects, each a recipe the pools clone.

#include "content/scenes/snake/snake_templates.h"

#include <cmath>

#include "content/scenes/snake/snake_scene.h"
#include "engine/anim/animator.h"
#include "engine/physics2d/collider2d_shapes.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "snake/ball_snake.h"
#include "snake/items.h"
#include "snake/movement.h"

namespace snake {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// A white square texture of n x n pixels whose alpha is `coverage` of the
// pixel's centre, in coordinates -1..1 across the texture (y up).
template <class Coverage>
std::shared_ptr<engine::Texture2D> WhiteShape(const char* name, int n, Coverage coverage) {
  // Starts as transparent white, not transparent black, and only alpha varies later, so a
  // renderer's tint gives the shape its colour without a dark fringe at the soft edge.
  auto t = engine::Texture2D::Create(n, n, Color(1, 1, 1, 0));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // The half pixel samples the centre rather than the corner: with n = 64 the first column
      // lands at about -0.984 and the last at 0.984, so the shape stays symmetric about zero.
      const float px = (static_cast<float>(x) + 0.5f) / static_cast<float>(n) * 2 - 1;
      const float py = (static_cast<float>(y) + 0.5f) / static_cast<float>(n) * 2 - 1;
      // Clamping here lets the callers return plain distances in pixels, far outside 0..1, and
      // still get full or empty alpha.
      t->SetPixel(x, y, Color(1, 1, 1, engine::Clamp01(coverage(px, py))));
    }
  t->Apply();
  t->SetName(name);
  return t;
}

// Signed distance from p to the star's outline, negative inside: the star is
// the union of five wedges, each spanned by a point and the two inner corners beside it.
float StarDistance(float px, float py, float outer, float inner) {
  // With outer 0.98 and inner 0.42, as the star texture uses, the centre measures about -0.35.
  constexpr float kPi = 3.14159265f;
  // Folded into one tenth of the turn around the upper point: the outline
  // there is the edge from the point to the next inner corner.
  float angle = std::atan2(px, py);
  // With the arguments in the order x, y the angle runs from the upward axis, where one of the
  // points lies. A sector is 72 degrees, from one point to the next.
  const float sector = 2 * kPi / 5;
  // fmod keeps the sign of its input, so a second pass is needed to bring negative angles into
  // 0..sector: -10 degrees becomes 62.
  angle = std::fmod(std::fmod(angle, sector) + sector, sector);
  // Each wedge is symmetric about its point, so the far half is mirrored onto the near one: 62
  // degrees becomes 10. The angle now lies between 0 and 36 degrees.
  if (angle > sector / 2) angle = sector - angle;
  const float r = std::sqrt(px * px + py * py);
  // The point is rebuilt from its folded angle and unchanged radius, so one edge is enough to
  // measure all ten.
  const float x = r * std::sin(angle), y = r * std::cos(angle);
  const float ax = 0, ay = outer;
  const float bx = inner * std::sin(sector / 2), by = inner * std::cos(sector / 2);
  // The cross product of this edge with the offset from its start, divided by the edge's length,
  // gives the perpendicular distance; the sign is turned so that the centre comes out negative.
  const float ex = bx - ax, ey = by - ay;
  const float len = std::sqrt(ex * ex + ey * ey);
  // Positive on the outer side of the edge (away from the centre).
  return ((x - ax) * ey - (y - ay) * ex) / len * -1;
}

}  // namespace

std::shared_ptr<engine::Texture2D> DiscTexture() {
  // Built on the first call and then shared by later callers; the static pointer keeps it alive
  // until the program ends.
  static std::shared_ptr<engine::Texture2D> texture = WhiteShape("Disc", 64, [](float x, float y) {
    // The texture is two units wide, so one unit is 32 pixels and this is the depth inside the rim
    // in pixels. Alpha rises from 0 at the rim to 1 one pixel further in, which smooths the edge.
    return (1 - std::sqrt(x * x + y * y)) * 64 / 2;
  });
  return texture;
}

std::shared_ptr<engine::Texture2D> StarTexture() {
  // One unit is 48 pixels here, and the added 0.5 centres the one-pixel soft edge on the outline:
  // alpha is one half on it and 0 half a pixel outside. The shift of 0.08 puts the top point at
  // 0.90 and the lowest two at about -0.87.
  static std::shared_ptr<engine::Texture2D> texture = WhiteShape("Star", 96, [](float x, float y) {
    // A little below the middle: the star's points reach further up than down.
    return 0.5f - StarDistance(x, y + 0.08f, 0.98f, 0.42f) * 96 / 2;
  });
  return texture;
}

namespace {

std::shared_ptr<engine::Sprite> Disc() {
  // 64 pixels at 64 per unit make the sprite one unit wide, so the scale given to Picture is the
  // drawn diameter. Changing the texture's size means changing this number too.
  static auto sprite = engine::Sprite::Create(DiscTexture(), 64);
  return sprite;
}

std::shared_ptr<engine::Sprite> Square() {
  static auto sprite = [] {
    // Opaque white, so the renderer's colour shows as it is; 4 pixels at 4 per unit again make one
    // unit.
    auto t = engine::Texture2D::Create(4, 4, Color(1, 1, 1, 1));
    t->SetName("Square");
    return engine::Sprite::Create(t, 4);
  }();
  return sprite;
}

// Puts a unit sprite on a child object, so scaling the picture leaves the parent's colliders at
// their own size. The orders used below draw balls (3) over pickups (2), and those over blocks and
// bars (1).
engine::SpriteRenderer& Picture(GameObject& parent, const std::shared_ptr<engine::Sprite>& sprite, float size,
                                const Color& color, int order) {
  GameObject& go = GameObject::Create("Image", parent.transform());
  go.transform().SetLocalScale({size, size, 1});
  engine::SpriteRenderer& r = go.AddComponent<engine::SpriteRenderer>();
  r.SetSprite(sprite);
  r.SetColor(color);
  r.SetSortingOrder(order);
  return r;
}

engine::TextMesh& Number(GameObject& parent, float height, const Color& color) {
  GameObject& go = GameObject::Create("Text", parent.transform());
  go.transform().SetLocalPosition({0, 0, -0.1f});
  engine::TextMesh& text = go.AddComponent<engine::TextMesh>();
  text.SetFontSize(40);
  // The divisor belongs to the fixed font size of 40 and has to change with it; a height of 0.8
  // gives a character size of 0.2.
  text.SetCharacterSize(height / 4.0f);
  text.SetAnchor(engine::TextAnchor::MiddleCenter);
  text.SetAlignment(engine::TextAlignment::Center);
  text.SetColor(color);
  text.SetText("0");
  return text;
}

// Sets up a single puff: with a rate of zero the particles come only from the burst at time 0. It
// neither loops nor starts by itself, so a clone stays quiet until something plays it.
engine::ParticleSystem& Burst(GameObject& go, const Color& color, int count, float size) {
  engine::ParticleSystem& p = go.AddComponent<engine::ParticleSystem>();
  auto& main = p.main();
  main.loop = false;
  main.playOnAwake = false;
  main.duration = 0.3f;
  // The longest life outlasts the 0.3 s duration, so particles can remain until about 0.45 s; an
  // effect put back in its pool sooner would be cut short. At speed 5 a particle covers up to
  // about 2.25 units.
  main.startLifetime = engine::MinMaxCurve(0.25f, 0.45f);
  main.startSpeed = engine::MinMaxCurve(2.0f, 5.0f);
  main.startSize = engine::MinMaxCurve(size * 0.5f, size);
  main.startColor = engine::MinMaxGradient(color);
  // In world space, particles already in flight do not follow the object if it is moved.
  main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
  auto& emission = p.emission();
  emission.rateOverTime = 0;
  emission.SetBursts({engine::ParticleSystem::Burst(0, static_cast<float>(count))});
  p.shape().shapeType = engine::ParticleSystemShapeType::Circle;
  p.shape().radius = 0.2f;
  // Shrinking to nothing over its life keeps a particle from vanishing at full size.
  p.sizeOverLifetime().enabled = true;
  p.sizeOverLifetime().start = 1;
  p.sizeOverLifetime().end = 0;
  return p;
}

}  // namespace

// Shared by the ball, the pickup and the ball's burst, so the three match.
const Color kBallColor(1.0f, 0.85f, 0.25f, 1);

// A ball is built dormant: its body is not simulated, and its collider and mover are disabled. A
// clone has to have these switched on before it can move or collide.
engine::PrefabPtr BallTemplate() {
  return engine::MakePrefab("Ball", [](GameObject& go) {
    Vordle::Ball& ball = go.AddComponent<Vordle::Ball>();
    Picture(go, Disc(), 2 * kBallRadius, kBallColor, 3);
    engine::Rigidbody2D& body = go.AddComponent<engine::Rigidbody2D>();
    // Without gravity or rotation, the body's motion is left to the velocity it is given and to
    // its contacts.
    body.SetGravityScale(0);
    body.SetFreezeRotation(true);
    body.SetSimulated(false);
    engine::CircleCollider2D& circle = go.AddComponent<engine::CircleCollider2D>();
    circle.SetRadius(kBallRadius);
    circle.SetSharedMaterial({0, 0});
    circle.SetEnabled(false);
    Vordle::Ball_Collider& link = go.AddComponent<Vordle::Ball_Collider>();
    Vordle::Ball_MovementController& mover = go.AddComponent<Vordle::Ball_MovementController>();
    // The parts refer to one another, so the links are set only once both ends exist.
    mover.ball = &ball;
    mover.rigidbodyComponent = &body;
    mover.SetEnabled(false);
    link.ball = &ball;
    ball.movementController = &mover;
    ball.sphereCollider = &circle;
  });
}

namespace {

// The block's animator: "Idle" at rest, and "Hit", a squash of 0.2 s at
// speed 1 that the float "speed" quickens, back to "Idle" once it has played.
engine::AnimatorControllerPtr BlockAnimatorController() {
  // Built once and shared by the block animators; a change to it after that would reach them all.
  static const engine::AnimatorControllerPtr controller = [] {
    auto c = std::make_shared<engine::AnimatorController>("Block");
    c->AddFloat("speed", 1);
    auto rest = std::make_shared<engine::AnimationClip>("BlockIdle", 0.1f, true);
    // The constant curves hold the scale at exactly 1 while idle, clearing any trace of an
    // interrupted squash. The empty path addresses the animator's own object.
    rest->SetCurve("", "Transform", "localScale.x", engine::AnimationCurve::Constant(0, 0.1f, 1));
    rest->SetCurve("", "Transform", "localScale.y", engine::AnimationCurve::Constant(0, 0.1f, 1));
    constexpr float kLength = 0.2f, kSquash = 0.12f;
    auto hit = std::make_shared<engine::AnimationClip>("BlockHit", kLength, false);
    engine::AnimationCurve wide, low;
    // Five keys trace half a sine wave: the width goes 1, 1.085, 1.12, 1.085, 1 while the height
    // mirrors it down to 0.88. Both ends meet the idle scale, so the cut back to idle does not
    // jump.
    for (int k = 0; k <= 4; ++k) {
      const float t = static_cast<float>(k) / 4;
      const float pulse = std::sin(t * 3.14159265f) * kSquash;
      wide.AddKey(t * kLength, 1 + pulse);
      low.AddKey(t * kLength, 1 - pulse);
    }
    hit->SetCurve("", "Transform", "localScale.x", std::move(wide));
    hit->SetCurve("", "Transform", "localScale.y", std::move(low));
    engine::AnimatorState& idle = c->AddState("Idle", rest);
    engine::AnimatorState& hitState = c->AddState("Hit", hit);
    // With "speed" at 2 the squash takes 0.1 s.
    hitState.speedParameter = "speed";
    // Exit time 1 lets the clip play out, and duration 0 leaves without a blend. No transition
    // leads into "Hit", so it has to be played by name.
    hitState.AddTransition(idle).SetExitTime(1).SetDuration(0);
    return c;
  }();
  return controller;
}

}  // namespace

engine::PrefabPtr BlockTemplate() {
  return engine::MakePrefab("Block", [](GameObject& go) {
    Vordle::Block& block = go.AddComponent<Vordle::Block>();
    engine::BoxCollider2D& box = go.AddComponent<engine::BoxCollider2D>();
    box.SetSize({kBlockSize, kBlockSize});
    box.SetSharedMaterial({0, 0});
    go.AddComponent<Vordle::Block_Collider>().block = &block;
    // The animator sits on this child, with the picture and number beneath it, so the squash
    // scales what is seen while the collider on the root keeps its size.
    GameObject& visual = GameObject::Create("Visual", go.transform());
    engine::Animator& animator = visual.AddComponent<engine::Animator>(BlockAnimatorController());
    // Woken by the first hit.
    animator.SetEnabled(false);
    block.animator = &animator;
    block.colorImage = &Picture(visual, Square(), kBlockSize, Color(0.8f, 0.3f, 0.3f, 1), 1);
    block.valueTextComponent = &Number(visual, 0.8f, Color(0.08f, 0.08f, 0.12f, 1));
    block.boxCollider = &box;
  });
}

engine::PrefabPtr PickupTemplate() {
  return engine::MakePrefab("BallItem", [](GameObject& go) {
    Vordle::BallItem& item = go.AddComponent<Vordle::BallItem>();
    engine::CircleCollider2D& trigger = go.AddComponent<engine::CircleCollider2D>();
    // Wider than the drawn radius of 0.3, so a ball of that radius touches it when the centres are
    // 0.75 apart. As a trigger it reports the overlap without deflecting the ball.
    trigger.SetRadius(0.45f);
    trigger.SetIsTrigger(true);
    go.AddComponent<Vordle::BallItem_Collider>().ballItem = &item;
    Picture(go, Disc(), 2 * kBallRadius, kBallColor, 2);
    engine::TextMesh& text = Number(go, 0.5f, Color(1, 1, 1, 1));
    // Lifts the number from the centre to above the disc, whose upper edge is at 0.3.
    text.transform().SetLocalPosition({0, 0.62f, -0.1f});
    GameObject& top = GameObject::Create("Top", go.transform());
    top.transform().SetLocalPosition({0, 0.9f, 0});
    item.valueTextComponent = &text;
    item.top = &top.transform();
  });
}

engine::PrefabPtr BarTemplate() {
  return engine::MakePrefab("Bar", [](GameObject& go) {
    Vordle::Bar& bar = go.AddComponent<Vordle::Bar>();
    engine::BoxCollider2D& box = go.AddComponent<engine::BoxCollider2D>();
    // The size is read from the component just added, so collider and picture both follow the
    // bar's own defaults.
    box.SetSize({bar.Width(), bar.Height()});
    box.SetSharedMaterial({0, 0});
    engine::SpriteRenderer& image = Picture(go, Square(), 1, Color(0.85f, 0.88f, 0.95f, 1), 1);
    // Picture takes one size for both axes, so the unit square is stretched here afterwards.
    image.transform().SetLocalScale({bar.Width(), bar.Height(), 1});
    bar.imageRectTransform = &image.transform();
    bar.boxCollider = &box;
  });
}

engine::PrefabPtr BallFxTemplate() {
  return engine::MakePrefab("BallFx", [](GameObject& go) {
    Vordle::BallFx& fx = go.AddComponent<Vordle::BallFx>();
    // The particle system is added to the same object as the effect component, which keeps a
    // pointer for playing it. Sizes run from 0.125 to 0.25.
    fx.particleSystemComponent = &Burst(go, kBallColor, 12, 0.25f);
  });
}

engine::PrefabPtr BlockFxTemplate() {
  return engine::MakePrefab("BlockFx", [](GameObject& go) {
    Vordle::BlockFx& fx = go.AddComponent<Vordle::BlockFx>();
    // Twice as many particles as the ball's burst, and larger, from 0.2 to 0.4.
    fx.particleSystemComponent = &Burst(go, Color(1, 0.6f, 0.3f, 1), 24, 0.4f);
  });
}

}  // namespace snake
