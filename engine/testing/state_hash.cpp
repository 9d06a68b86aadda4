/*
 * Folds the active scene's name, the frame count, the random state and then every live object,
 * depth first from the roots, into one running 64-bit value. Order counts, so swapping two
 * siblings that differ changes the result.
 */
#include "engine/testing/state_hash.h"

#include <cstring>
#include <string_view>
#include <typeinfo>

#include "engine/object/game_object.h"
#include "engine/random/random.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"

namespace engine::testing {

namespace {

// FNV-1a, 64 bits.
struct Digest {
  uint64_t value = 14695981039346656037ull;
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 1099511628211ull;
  }
  void Text(std::string_view s) {
    Bytes(s.data(), s.size());
    // The terminator keeps neighbouring texts apart: "ab", "c" and "a", "bc" would otherwise feed
    // the same bytes.
    Bytes("\0", 1);
  }
  template <class T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
};

void AddObject(Digest& d, const GameObject& go) {
  // Returning here leaves out the whole subtree, children included.
  if (go.IsDead()) return;
  d.Text(go.name());
  d.Text(go.tag());
  d.Value(go.layer());
  d.Value(go.activeSelf());
  const Transform& t = go.transform();
  d.Value(t.localPosition());
  d.Value(t.localRotation());
  d.Value(t.localScale());
  for (const auto& c : go.components()) {
    if (c->IsDead()) continue;
    // The spelling of type names is up to the compiler, so compare digests from the same build
    // only.
    d.Text(typeid(*c).name());
    d.Value(c->enabled());
    if (const auto* text = dynamic_cast<const TextGraphic*>(c.get())) d.Text(text->text());
  }
  for (int i = 0, n = go.ChildCount(); i < n; ++i) AddObject(d, *go.ChildAt(i));
}

}  // namespace

uint64_t StateHash(const World& world) {
  Digest d;
  d.Text(SceneManager::GetActiveScene().name);
  d.Value(Time::frameCount());
  const Random::State r = Random::state();
  d.Value(r);
  for (const GameObject* root : world.AllRoots()) AddObject(d, *root);
  return d.value;
}

}  // namespace engine::testing
