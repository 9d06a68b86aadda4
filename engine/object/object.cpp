/*
 * Construction gives each object, copies included, a fresh id and slot; destruction nulls the slot
 * for surviving handles.
 */
#include "engine/object/object.h"

namespace engine {

static int g_nextInstanceId = 1;

Object::Object() : slot_(std::make_shared<ObjectSlot>()), instanceId_(g_nextInstanceId++) { slot_->object = this; }

Object::Object(const Object&) : Object() {}

Object::~Object() { slot_->object = nullptr; }

}  // namespace engine
