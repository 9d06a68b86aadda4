#include "engine/platform/gl/frame_pacer.h"

namespace engine::gl {

FramePacer::~FramePacer() {
  for (GLsync f : fences_) glDeleteSync(f);
}

void FramePacer::EndFrame() {
  if (GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) fences_.push_back(fence);
  while (static_cast<int>(fences_.size()) > max_) {
    GLsync oldest = fences_.front();
    fences_.pop_front();
    // A second at most: a lost context must not hang the loop.
    constexpr GLuint64 kSecond = 1'000'000'000ull;
    glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, kSecond);
    glDeleteSync(oldest);
  }
}

}  // namespace engine::gl
