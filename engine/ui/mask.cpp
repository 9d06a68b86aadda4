/*
 * Registers both masking components as the clipper of their object's RectTransform, adding one
 * where it is absent, and again for each copy; the two kinds share a single slot, so the one
 * attached last holds it.
 */
#include "engine/ui/mask.h"

namespace engine {

RectMask2D::RectMask2D() {
  RectTransform& rt = GetOrAddRectTransform(gameObject());
  rectRef_ = &rt;
  rt.AttachClipper(this);
}

void RectMask2D::AfterCopy() {
  Component::AfterCopy();
  RectTransform& rt = GetOrAddRectTransform(gameObject());
  rectRef_ = &rt;
  rt.AttachClipper(this);
}

RectMask2D::~RectMask2D() {
  // The rectangle may be gone already, leaving nothing to detach from.
  if (RectTransform* rt = rectRef_.get()) rt->DetachPart(this);
}

Mask::Mask() {
  RectTransform& rt = GetOrAddRectTransform(gameObject());
  rectRef_ = &rt;
  rt.AttachClipper(this);
}

void Mask::AfterCopy() {
  Component::AfterCopy();
  RectTransform& rt = GetOrAddRectTransform(gameObject());
  rectRef_ = &rt;
  rt.AttachClipper(this);
}

Mask::~Mask() {
  if (RectTransform* rt = rectRef_.get()) rt->DetachPart(this);
}

}  // namespace engine
