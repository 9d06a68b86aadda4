#pragma once
// Small scene pieces shared by the 2D physics tests.

#include <functional>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/physics2d/physics2d.h"
#include "engine/testing/test_world.h"
#include "engine/time/time.h"

namespace engine::test2d {

// One physics step per frame keeps step counts and frame counts the same.
inline void UseOneStepPerFrame() { Time::SetFixedDeltaTime(1.0f / 64.0f); }

inline GameObject& MakeBox(const std::string& name, Vector2 at, Vector2 size, int layer = 0) {
  GameObject& go = GameObject::Create(name);
  go.SetLayer(layer);
  go.transform().SetPosition(Vector3(at, 0));
  go.AddComponent<BoxCollider2D>().SetSize(size);
  return go;
}

inline GameObject& MakeBall(const std::string& name, Vector2 at, float radius, int layer = 0) {
  GameObject& go = GameObject::Create(name);
  go.SetLayer(layer);
  go.transform().SetPosition(Vector3(at, 0));
  go.AddComponent<CircleCollider2D>().SetRadius(radius);
  go.AddComponent<Rigidbody2D>();
  return go;
}

// Writes "<object>:<event>:<other object>" for every contact callback it hears.
class EventLog final : public Component {
 public:
  explicit EventLog(std::vector<std::string>* out) : out_(out) {}
  void OnTriggerEnter2D(Collider2D& c) override { Add("TriggerEnter", c); }
  void OnTriggerStay2D(Collider2D& c) override { Add("TriggerStay", c); }
  void OnTriggerExit2D(Collider2D& c) override { Add("TriggerExit", c); }
  void OnCollisionEnter2D(const Collision2D& c) override { AddCollision("CollisionEnter", c); }
  void OnCollisionStay2D(const Collision2D& c) override { AddCollision("CollisionStay", c); }
  void OnCollisionExit2D(const Collision2D& c) override { AddCollision("CollisionExit", c); }

  std::function<void(const Collision2D&)> onCollision;
  std::function<void(Collider2D&)> onTrigger;
  Vector2 lastNormal{0};

 private:
  void Add(const char* what, Collider2D& other) {
    out_->push_back(name() + ":" + what + ":" + other.name());
    if (onTrigger) onTrigger(other);
  }
  void AddCollision(const char* what, const Collision2D& c) {
    out_->push_back(name() + ":" + what + ":" + c.gameObject()->name());
    if (c.contactCount() > 0) lastNormal = c.GetContact(0).normal;
    if (onCollision) onCollision(c);
  }
  std::vector<std::string>* out_;
};

// Entries written by one object.
inline std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& object) {
  std::vector<std::string> out;
  for (const auto& s : log)
    if (s.rfind(object + ":", 0) == 0) out.push_back(s);
  return out;
}

// The log without consecutive repeats, so a run of stays reads as one entry.
inline std::vector<std::string> Collapsed(const std::vector<std::string>& log) {
  std::vector<std::string> out;
  for (const auto& s : log)
    if (out.empty() || out.back() != s) out.push_back(s);
  return out;
}

}  // namespace engine::test2d
