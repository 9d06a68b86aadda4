/*
 * Copies an object tree in three passes: CopyObjects makes all objects and transforms, the
 * components are then copied one by one, and last the handles noted on the way are retargeted. One
 * remap from originals to copies serves all passes; copy constructors reach it through a
 * thread-local pointer.
 */
#include "engine/object/clone.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/log/log.h"
#include "engine/object/world.h"

namespace engine {

namespace detail {

struct CloneRemap {
  std::unordered_map<const Object*, Object*> copies;
  std::unordered_map<void*, RetargetFn> refs;  // handles copied while cloning
};

thread_local CloneRemap* activeCloneRemap = nullptr;

void NoteCopiedRef(void* ref, RetargetFn retarget) { activeCloneRemap->refs[ref] = retarget; }
void ForgetCopiedRef(void* ref) { activeCloneRemap->refs.erase(ref); }

// Null means the original has no copy: it lies outside the hierarchy, was dead, or could not be
// copied.
Object* CopyOf(const CloneRemap& remap, const Object* original) {
  auto it = remap.copies.find(original);
  return it == remap.copies.end() ? nullptr : it->second;
}

}  // namespace detail

namespace {

using Pairs = std::vector<std::pair<const GameObject*, GameObject*>>;

void CopyObjects(const GameObject& src, Transform* parent, detail::CloneRemap& remap, Pairs& pairs) {
  GameObject& go = World::Current().CreateObject(src.name(), parent);
  remap.copies[&src] = &go;
  remap.copies[&src.transform()] = &go.transform();
  go.SetLayer(src.layer());
  go.SetTag(src.tag());
  go.SetRecipe(src.recipe());
  const Transform& t = src.transform();
  go.transform().SetLocalPosition(t.localPosition());
  go.transform().SetLocalRotation(t.localRotation());
  go.transform().SetLocalScale(t.localScale());
  if (!src.activeSelf()) go.SetActive(false);
  // Parents are listed before their children, so the front pair is the root that CloneHierarchy
  // returns.
  pairs.emplace_back(&src, &go);
  for (Transform* child : t.children())
    if (!child->gameObject().IsDead()) CopyObjects(child->gameObject(), &go.transform(), remap, pairs);
}

}  // namespace

GameObject& CloneHierarchy(const GameObject& original, Transform* parent) {
  detail::CloneRemap remap;
  // Put back at the end, so a clone made inside another clone's component copy leaves the outer
  // remap in force.
  detail::CloneRemap* outer = detail::activeCloneRemap;
  Pairs pairs;
  CopyObjects(original, parent, remap, pairs);

  // Components copy with the remap active, so every handle they copy is noted.
  detail::activeCloneRemap = &remap;
  for (const auto& [src, copy] : pairs) {
    // A snapshot: a copy constructor may not add to the original, but be safe about it.
    std::vector<const Component*> components;
    for (const auto& c : src->components())
      if (!c->IsDead() && c.get() != &src->transform()) components.push_back(c.get());
    for (const Component* c : components) {
      std::unique_ptr<Component> made;
      if (c->calls_ && c->calls_->copy) {
        GameObject*& owner = detail::ConstructingOwner();
        GameObject* previous = owner;
        // Component's copy constructor takes its owner from this slot. It stays set through
        // AfterCopy, then returns to what an enclosing construction had put there.
        owner = copy;
        made = c->calls_->copy(*c);
        if (made) made->AfterCopy();
        owner = previous;
      }
      if (!made) {
        Log::Warning("Instantiate: " + c->ToString() + " cannot be copied; the clone goes without it");
        continue;
      }
      remap.copies[c] = made.get();
      // The copy constructor leaves calls_ null; without this the copy could not itself be cloned.
      GameObject::SetCalls(*made, c->calls_);
      copy->Attach(std::move(made));
    }
  }
  // Every copy exists now: handles into the copied hierarchy move over to the copies.
  std::unordered_map<void*, detail::RetargetFn> refs;
  // Swapped out so that handles noted or forgotten during retargeting change remap.refs and not
  // the map being walked.
  refs.swap(remap.refs);
  for (const auto& [ref, retarget] : refs) retarget(ref, remap);
  detail::activeCloneRemap = outer;
  return *pairs.front().second;
}

}  // namespace engine
