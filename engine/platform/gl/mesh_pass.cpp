#include "engine/platform/gl/mesh_pass.h"

#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/gl/quad_batch.h"

namespace engine::gl {

static const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uModel;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vNormal = mat3(transpose(inverse(uModel))) * aNormal;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * uModel * vec4(aPos, 1.0);
})";

static const char* kFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform bool uLit;
out vec4 fragColor;
void main() {
  vec4 base = texture(uTexture, vUv) * uColor * vColor;
  if (!uLit) { fragColor = base; return; }
  float diffuse = max(dot(normalize(vNormal), -normalize(uLightDir)), 0.0);
  fragColor = vec4(base.rgb * (uAmbient + uLightColor * diffuse), base.a);
})";

struct PackedVertex {
  float p[3];
  float n[3];
  float uv[2];
  uint8_t c[4];
};

MeshPass::MeshPass() : shader_("mesh", kVertex, kFragment) {
  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = UploadTexture(1, 1, white, false);
}

MeshPass::~MeshPass() {
  for (auto& [key, g] : cache_) {
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ebo);
    glDeleteVertexArrays(1, &g.vao);
  }
  glDeleteTextures(1, &white_);
}

void MeshPass::Forget(const void* key) {
  auto it = cache_.find(key);
  if (it == cache_.end()) return;
  glDeleteBuffers(1, &it->second.vbo);
  glDeleteBuffers(1, &it->second.ebo);
  glDeleteVertexArrays(1, &it->second.vao);
  cache_.erase(it);
}

MeshPass::Gpu& MeshPass::Upload(const MeshGeometry& m) {
  Gpu& g = cache_[m.key];
  if (g.version == m.version && g.vao) return g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
  }
  std::vector<PackedVertex> packed(m.vertices.size());
  for (size_t i = 0; i < m.vertices.size(); ++i) {
    PackedVertex& v = packed[i];
    v.p[0] = m.vertices[i].x, v.p[1] = m.vertices[i].y, v.p[2] = m.vertices[i].z;
    const Vector3 n = i < m.normals.size() ? m.normals[i] : Vector3(0, 0, -1);
    v.n[0] = n.x, v.n[1] = n.y, v.n[2] = n.z;
    const Vector2 uv = i < m.uv.size() ? m.uv[i] : Vector2(0);
    v.uv[0] = uv.x, v.uv[1] = uv.y;
    const Color c = i < m.colors.size() ? m.colors[i] : Color::white();
    const Vertex packedColor = MakeVertex(Vector3(0), Vector2(0), c);
    v.c[0] = packedColor.color.r, v.c[1] = packedColor.color.g, v.c[2] = packedColor.color.b, v.c[3] = packedColor.color.a;
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)), packed.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  std::vector<GLuint> indices(m.indices.begin(), m.indices.end());
  for (GLuint& i : indices)
    if (i >= packed.size()) i = 0;  // a bad index draws a degenerate triangle, never out of the buffer
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex), reinterpret_cast<void*>(offsetof(PackedVertex, p)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex), reinterpret_cast<void*>(offsetof(PackedVertex, n)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(PackedVertex), reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(PackedVertex), reinterpret_cast<void*>(offsetof(PackedVertex, c)));
  glBindVertexArray(0);
  g.version = m.version;
  return g;
}

void MeshPass::Begin(const Matrix4x4& viewProjection, const Lighting& l) {
  shader_.Use();
  glUniformMatrix4fv(shader_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3f(shader_.Uniform("uLightDir"), l.direction.x, l.direction.y, l.direction.z);
  glUniform3f(shader_.Uniform("uLightColor"), l.color.r, l.color.g, l.color.b);
  glUniform3f(shader_.Uniform("uAmbient"), l.ambient.r, l.ambient.g, l.ambient.b);
  glUniform1i(shader_.Uniform("uTexture"), 0);
}

void MeshPass::Draw(const MeshGeometry& mesh, int first, int count, const Matrix4x4& model, const Color& color,
                    GLuint texture, bool lit) {
  if (mesh.vertices.empty() || count <= 0) return;
  Gpu& g = Upload(mesh);
  shader_.Use();
  glUniformMatrix4fv(shader_.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
  glUniform4f(shader_.Uniform("uColor"), color.r, color.g, color.b, color.a);
  glUniform1i(shader_.Uniform("uLit"), lit ? 1 : 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture ? texture : white_);
  glBindVertexArray(g.vao);
  glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<void*>(static_cast<uintptr_t>(first) * sizeof(GLuint)));
  glBindVertexArray(0);
  ++drawCalls_;
}

}  // namespace engine::gl
