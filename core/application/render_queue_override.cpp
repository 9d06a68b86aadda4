/*
 * On every update the current queue is compared with the wanted one, so a value changed elsewhere
 * is put back at the next update.
 */
#include "core/application/render_queue_override.h"

#include "core/engine_links.h"

namespace UniApplication {

void RenderQueueOverride::Update() {
  const auto current = core::links::RenderQueue(gameObject(), useSharedMaterial);
  // When no queue can be read, current is empty and nothing is written.
  if (current && *current != renderQueue) core::links::SetRenderQueue(gameObject(), useSharedMaterial, renderQueue);
}

void RenderQueueOverride_Material::Update() {
  if (!material) return;
  const auto current = core::links::MaterialRenderQueue(*material);
  if (current && *current != renderQueue) core::links::SetMaterialRenderQueue(*material, renderQueue);
}

}  // namespace UniApplication
