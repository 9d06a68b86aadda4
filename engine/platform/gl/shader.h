#pragma once
// A linked GLSL program and its uniform locations.

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/platform/gl/gl.h"

namespace engine::gl {

class Shader {
 public:
  Shader() = default;
  // Compile errors are logged with the shader's name; the program is then 0.
  Shader(std::string_view name, const char* vertexSource, const char* fragmentSource);
  ~Shader();
  Shader(Shader&& o) noexcept;
  Shader& operator=(Shader&& o) noexcept;
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  bool valid() const { return program_ != 0; }
  void Use() const { glUseProgram(program_); }
  GLint Uniform(const char* name) const;

 private:
  GLuint program_ = 0;
  mutable std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine::gl
