#pragma once
// A data object that references another object and may own it: when it is
// destroyed while owning a live reference, the referenced object is destroyed at once.

#include "engine/object/object.h"

namespace UniEditor {

class Reference_OneOwner_Object {
 public:
  Reference_OneOwner_Object() = default;
  ~Reference_OneOwner_Object();
  Reference_OneOwner_Object(const Reference_OneOwner_Object&) = delete;
  Reference_OneOwner_Object& operator=(const Reference_OneOwner_Object&) = delete;

  void Create(engine::Object* reference, engine::Object* owner, bool ownResource);

  engine::Object* Reference() const { return reference.get(); }
  void SetReference(engine::Object* value) { reference = value; }
  engine::Object* Owner() const { return owner.get(); }

 private:
  bool ownResource = false;
  engine::Ref<engine::Object> reference;
  engine::Ref<engine::Object> owner;
};

}  // namespace UniEditor
