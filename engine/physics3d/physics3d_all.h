#pragma once
// Everything of the 3D physics module in one include.

#include "engine/physics3d/character_controller.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/joints.h"
#include "engine/physics3d/layer_mask.h"
#include "engine/physics3d/mesh_collider.h"
#include "engine/physics3d/physics_queries.h"
#include "engine/physics3d/physics_types.h"
#include "engine/physics3d/physics_world.h"
#include "engine/physics3d/primitive_colliders.h"
#include "engine/physics3d/rigidbody.h"
