#pragma once
// A linked GLSL program and its uniform locations.
//
// The program is compiled and linked when it is first used, not when it is
// made: a renderer owns programs for every kind of draw, and a software GL
// driver spends milliseconds on each, so a frame that draws no meshes (the
// first one, a menu) never pays for the mesh program.

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/platform/gl/gl.h"

namespace engine::gl {

class Shader {
 public:
  Shader() = default;
  // Compile errors are logged with the shader's name on first use; the program is then 0.
  Shader(std::string_view name, const char* vertexSource, const char* fragmentSource);
  ~Shader();
  Shader(Shader&& o) noexcept;
  Shader& operator=(Shader&& o) noexcept;
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  // Each of these builds the program first if it has not been yet.
  bool valid() const { return Program() != 0; }
  void Use() const { glUseProgram(Program()); }
  GLint Uniform(const char* name) const;

  // Whether the program has been built (or tried to be): a test's view of the laziness.
  bool built() const { return built_; }

 private:
  GLuint Program() const {
    if (!built_) Build();
    return program_;
  }
  void Build() const;
  void Release();

  std::string name_, vertexSource_, fragmentSource_;
  mutable bool built_ = true;  // a default-made shader has nothing to build
  mutable GLuint program_ = 0;
  mutable std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine::gl
