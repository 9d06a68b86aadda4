/*
 * Builds the boxes, triggers and balls that tests place in a 3D world, and records contact
 * callbacks as lines of text. The helpers set layer and position before adding a collider, and a
 * trigger is a box whose flag is turned on afterwards. EventLog, added to such an object, appends
 * to a vector that the test owns, and Only then picks out the lines holding a given piece of text.
 */
#pragma once
// Small scene pieces shared by the 3D physics tests.

#include <functional>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/physics3d/physics3d_all.h"
#include "engine/testing/test_world.h"
#include "engine/time/time.h"

namespace engine::test3d {

// A power of two is exact in binary floating point, so 64 steps add up to exactly one second.
inline constexpr float kStep = 1.0f / 64.0f;

// One physics step per frame keeps step counts and frame counts the same.
inline void UseOneStepPerFrame() { Time::SetFixedDeltaTime(kStep); }

inline GameObject& MakeBox(const std::string& name, Vector3 at, Vector3 size, int layer = 0) {
  GameObject& go = GameObject::Create(name);
  go.SetLayer(layer);
  go.transform().SetPosition(at);
  go.AddComponent<BoxCollider>().SetSize(size);
  return go;
}

inline GameObject& MakeTrigger(const std::string& name, Vector3 at, Vector3 size, int layer = 0) {
  GameObject& go = MakeBox(name, at, size, layer);
  go.GetComponent<BoxCollider>()->SetIsTrigger(true);
  return go;
}

// Returns the body rather than the object; callers reach the object, collider and transform
// through it.
inline Rigidbody& MakeBall(const std::string& name, Vector3 at, float radius, int layer = 0) {
  GameObject& go = GameObject::Create(name);
  go.SetLayer(layer);
  go.transform().SetPosition(at);
  go.AddComponent<SphereCollider>().SetRadius(radius);
  return go.AddComponent<Rigidbody>();
}

// Writes "<object>:<event>:<other object>" for every contact callback it hears.
class EventLog final : public Component {
 public:
  // The vector is borrowed, so it must outlive the component. Several logs may share one, and
  // their lines then interleave in callback order.
  explicit EventLog(std::vector<std::string>* out) : out_(out) {}
  void OnTriggerEnter(Collider& c) override { Add("TriggerEnter", c); }
  void OnTriggerStay(Collider& c) override { Add("TriggerStay", c); }
  void OnTriggerExit(Collider& c) override { Add("TriggerExit", c); }
  void OnCollisionEnter(const Collision& c) override { AddCollision("CollisionEnter", c); }
  void OnCollisionStay(const Collision& c) override { AddCollision("CollisionStay", c); }
  void OnCollisionExit(const Collision& c) override { AddCollision("CollisionExit", c); }

  std::function<void(const Collision&)> onCollision;
  std::function<void(Collider&)> onTrigger;
  Collision last;

 private:
  void Add(const char* what, Collider& other) {
    out_->push_back(name() + ":" + what + ":" + other.name());
    if (onTrigger) onTrigger(other);
  }
  void AddCollision(const char* what, const Collision& c) {
    out_->push_back(name() + ":" + what + ":" + c.gameObject()->name());
    // Stored before the hook runs, so the hook can already read the new value from last.
    last = c;
    if (onCollision) onCollision(c);
  }
  std::vector<std::string>* out_;
};

// Events of one kind from a log, in order.
inline std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& fragment) {
  std::vector<std::string> out;
  for (const std::string& line : log)
    if (line.find(fragment) != std::string::npos) out.push_back(line);
  return out;
}

}  // namespace engine::test3d
