// Sprite masks through the stencil buffer: the engine says which batches are
// drawn against which set of masks; this only keeps the stencil in step.

#include "engine/platform/gl/gl_renderer.h"

namespace engine::gl {

void GlRenderer::DrawMaskedBatches(const CameraPass& pass) {
  stencilSet_ = -1;
  stencilTest_ = BatchMasking::None;
  const DrawBatchList& list = pass.geometry;
  for (const DrawBatch& b : list.batches()) {
    if (b.masking != BatchMasking::None && b.maskSet < pass.maskSets.size() &&
        static_cast<int64_t>(b.maskSet) != stencilSet_) {
      WriteMaskSet(pass, b.maskSet);
      stencilTest_ = BatchMasking::None;  // forces the test to be set again below
    }
    SetStencilTest(b.masking);
    batch_.Triangles(b.glyphPage >= 0 ? GlyphPage(b.glyphPage) : TextureFor(b.texture), list.VerticesOf(b));
  }
  SetStencilTest(BatchMasking::None);
}

void GlRenderer::WriteMaskSet(const CameraPass& pass, uint32_t index) {
  batch_.Flush();
  const SpriteMaskSet& set = pass.maskSets[index];
  glEnable(GL_STENCIL_TEST);
  glStencilMask(0xFF);
  glClearStencil(0);
  glClear(GL_STENCIL_BUFFER_BIT);  // within the camera's scissor
  glStencilFunc(GL_ALWAYS, 1, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  // A mask is a flat shape: what stands in front of it in depth does not cut it.
  const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
  glDisable(GL_DEPTH_TEST);
  const auto batches = pass.maskGeometry.batches();
  for (uint32_t i = set.firstBatch; i < set.firstBatch + set.batchCount && i < batches.size(); ++i) {
    const DrawBatch& b = batches[i];
    batch_.SetAlphaCutoff(b.alphaCutoff);
    batch_.Triangles(TextureFor(b.texture), pass.maskGeometry.VerticesOf(b));
  }
  batch_.Flush();
  batch_.SetAlphaCutoff(-1);
  if (depthTest) glEnable(GL_DEPTH_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  glStencilMask(0);
  glDisable(GL_STENCIL_TEST);
  stencilSet_ = index;
}

void GlRenderer::SetStencilTest(BatchMasking masking) {
  if (masking == stencilTest_) return;
  batch_.Flush();
  stencilTest_ = masking;
  if (masking == BatchMasking::None) {
    glDisable(GL_STENCIL_TEST);
    return;
  }
  glEnable(GL_STENCIL_TEST);
  glStencilMask(0);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  glStencilFunc(masking == BatchMasking::InsideMask ? GL_EQUAL : GL_NOTEQUAL, 1, 0xFF);
}

}  // namespace engine::gl
