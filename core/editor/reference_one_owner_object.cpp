#include "core/editor/reference_one_owner_object.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace UniEditor {

Reference_OneOwner_Object::~Reference_OneOwner_Object() {
  // Without a world the referenced object is already gone with it.
  if (ownResource && reference && engine::World::CurrentOrNull()) engine::DestroyImmediate(reference.get());
}

void Reference_OneOwner_Object::Create(engine::Object* referenceObject, engine::Object* ownerObject,
                                       bool ownsResource) {
  reference = referenceObject;
  owner = ownerObject;
  ownResource = ownsResource;
}

}  // namespace UniEditor
