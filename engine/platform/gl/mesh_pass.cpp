#include "engine/platform/gl/mesh_pass.h"

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/gl/quad_batch.h"

namespace engine::gl {

// One program per kind of draw, so that a pixel pays only for what its draw
// uses: on a software rasteriser every instruction of the fragment shader is
// paid at every pixel, and most meshes have no texture (a sample of the white
// one) and many are unlit. LIT 1 lights each pixel; LIT 2 lights each vertex,
// for meshes whose triangles each have one normal (blocks, ramps), where it
// gives the same colours for far less work. The normal matrix and the light's
// unit direction come from the CPU, once a draw and once a pass.
static const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uModel;
#if LIT
uniform mat3 uNormalMatrix;
#endif
#if LIT == 1
out vec3 vNormal;
#elif LIT == 2
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec3 vLight;
#endif
#if TEXTURED
out vec2 vUv;
#endif
out vec4 vColor;
void main() {
#if LIT == 1
  vNormal = uNormalMatrix * aNormal;
#elif LIT == 2
  float diffuse = max(dot(normalize(uNormalMatrix * aNormal), uToLight), 0.0);
  vLight = uAmbient + uLightColor * diffuse;
#endif
#if TEXTURED
  vUv = aUv;
#endif
  vColor = aColor;
  gl_Position = uViewProjection * uModel * vec4(aPos, 1.0);
})";

static const char* kFragment = R"(
#if LIT == 1
in vec3 vNormal;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#elif LIT == 2
in vec3 vLight;
#endif
#if TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
in vec4 vColor;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
#if TEXTURED
  vec4 base = texture(uTexture, vUv) * uColor * vColor;
#else
  vec4 base = uColor * vColor;
#endif
#if LIT == 1
  float diffuse = max(dot(normalize(vNormal), uToLight), 0.0);
  fragColor = vec4(base.rgb * (uAmbient + uLightColor * diffuse), base.a);
#elif LIT == 2
  fragColor = vec4(base.rgb * vLight, base.a);
#else
  fragColor = base;
#endif
})";

struct PackedVertex {
  float p[3];
  float n[3];
  float uv[2];
  uint8_t c[4];
};

MeshPass::MeshPass() = default;

MeshPass::Program& MeshPass::ProgramFor(bool textured, Lights lights) {
  const int lit = static_cast<int>(lights);
  Program& p = programs_[(textured ? 3 : 0) + lit];
  if (p.tried) return p;
  p.tried = true;  // a program that does not compile is logged once, not every frame
  const std::string defines = std::string("#version 330 core\n#define TEXTURED ") + (textured ? "1" : "0") +
                              "\n#define LIT " + std::to_string(lit) + "\n";
  const std::string vertex = defines + kVertex, fragment = defines + kFragment;
  p.shader = Shader(std::string("mesh") + (textured ? ", textured" : "") + (lit == 1 ? ", lit" : lit == 2 ? ", lit by vertex" : ""), vertex.c_str(),
                    fragment.c_str());
  return p;
}

MeshPass::~MeshPass() {
  for (auto& [key, g] : cache_) Release(g);
}

void MeshPass::Release(const Gpu& g) {
  glDeleteBuffers(1, &g.vbo);
  glDeleteBuffers(1, &g.ebo);
  glDeleteVertexArrays(1, &g.vao);
}

void MeshPass::EndFrame() {
  if (++frame_ % kUnusedFrames != 0) return;
  std::erase_if(cache_, [&](const auto& entry) {
    if (frame_ - entry.second.usedInFrame < kUnusedFrames) return false;
    Release(entry.second);
    return true;
  });
}

bool OneNormalPerTriangle(std::span<const Vector3> normals, std::span<const GLuint> indices) {
  auto same = [](const Vector3& a, const Vector3& b) {
    return std::abs(a.x - b.x) < 1e-5f && std::abs(a.y - b.y) < 1e-5f && std::abs(a.z - b.z) < 1e-5f;
  };
  // A mesh without normals faces one way everywhere.
  if (normals.empty()) return true;
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const GLuint i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
    if (i0 >= normals.size() || i1 >= normals.size() || i2 >= normals.size()) return false;
    if (!same(normals[i0], normals[i1]) || !same(normals[i0], normals[i2])) return false;
  }
  return true;
}

MeshPass::Gpu& MeshPass::Upload(const MeshGeometry& m) {
  Gpu& g = cache_[m.key];
  g.usedInFrame = frame_;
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
  // A mesh with normals for only some corners is lit by pixel, as it always was.
  g.flat = m.normals.empty() || (m.normals.size() >= m.vertices.size() && OneNormalPerTriangle(m.normals, indices));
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
  viewProjection_ = viewProjection;
  lighting_ = l;
  ++pass_;
  current_ = nullptr;
}

void MeshPass::Use(Program& p) {
  if (&p == current_) return;
  current_ = &p;
  p.shader.Use();
  if (p.pass == pass_) return;
  // A program takes the pass's camera and light the first time it draws in the pass.
  p.pass = pass_;
  const Shader& s = p.shader;
  glUniformMatrix4fv(s.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection_));
  const Lighting& l = lighting_;
  const float length = glm::length(l.direction);
  const Vector3 toLight = length > 0 ? -l.direction / length : Vector3(0);
  glUniform3f(s.Uniform("uToLight"), toLight.x, toLight.y, toLight.z);
  glUniform3f(s.Uniform("uLightColor"), l.color.r, l.color.g, l.color.b);
  glUniform3f(s.Uniform("uAmbient"), l.ambient.r, l.ambient.g, l.ambient.b);
  glUniform1i(s.Uniform("uTexture"), 0);
}

void MeshPass::Draw(const MeshGeometry& mesh, int first, int count, const Matrix4x4& model, const Color& color,
                    GLuint texture, bool lit) {
  if (mesh.vertices.empty() || count <= 0) return;
  Gpu& g = Upload(mesh);
  Program& p = ProgramFor(texture != 0, !lit ? Lights::None : g.flat ? Lights::ByVertex : Lights::ByPixel);
  if (!p.shader.valid()) return;
  Use(p);
  const Shader& s = p.shader;
  glUniformMatrix4fv(s.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
  if (lit) {
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix3fv(s.Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
  }
  glUniform4f(s.Uniform("uColor"), color.r, color.g, color.b, color.a);
  if (texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
  }
  glBindVertexArray(g.vao);
  glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<void*>(static_cast<uintptr_t>(first) * sizeof(GLuint)));
  glBindVertexArray(0);
  ++drawCalls_;
}

}  // namespace engine::gl
