/*
 * Compiles and links a GLSL program when it is first needed and remembers its uniform locations.
 * The constructor only stores the sources; Program() calls Build once, and Use, Uniform and valid
 * all go through it. The object owns the GL program, so building, releasing and destroying it need
 * the GL context current.
 */
#include "engine/platform/gl/shader.h"

#include <utility>
#include <vector>

#include "engine/log/log.h"

namespace engine::gl {

static GLuint Compile(std::string_view name, GLenum type, const char* source) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The extra byte keeps the string terminated even when the driver reports a log length of 0.
    std::vector<char> log(static_cast<size_t>(len) + 1);
    glGetShaderInfoLog(s, len, nullptr, log.data());
    Log::Error("Shader '" + std::string(name) + "' does not compile: " + log.data());
    glDeleteShader(s);
    return 0;
  }
  return s;
}

Shader::Shader(std::string_view name, const char* vs, const char* fs)
    : name_(name), vertexSource_(vs ? vs : ""), fragmentSource_(fs ? fs : ""), built_(false) {}

void Shader::Build() const {
  // Set before anything can fail, so a broken shader is logged once and not compiled again at
  // every use.
  built_ = true;
  GLuint v = Compile(name_, GL_VERTEX_SHADER, vertexSource_.c_str());
  GLuint f = Compile(name_, GL_FRAGMENT_SHADER, fragmentSource_.c_str());
  if (!v || !f) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, v);
  glAttachShader(program_, f);
  glLinkProgram(program_);
  // Attached shaders are only marked for deletion here; they go when the program does.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    Log::Error("Shader '" + name_ + "' does not link: " + log);
    glDeleteProgram(program_);
    program_ = 0;
  }
}

void Shader::Release() {
  if (program_) glDeleteProgram(program_);
  program_ = 0;
}

Shader::~Shader() { Release(); }

// The source is left built with program 0, so it neither compiles its emptied strings nor deletes
// the program now owned here.
Shader::Shader(Shader&& o) noexcept
    : name_(std::move(o.name_)),
      vertexSource_(std::move(o.vertexSource_)),
      fragmentSource_(std::move(o.fragmentSource_)),
      built_(std::exchange(o.built_, true)),
      program_(std::exchange(o.program_, 0)),
      uniforms_(std::move(o.uniforms_)) {}

Shader& Shader::operator=(Shader&& o) noexcept {
  if (this != &o) {
    // The old program has to go first, or its handle would be overwritten and leak.
    Release();
    name_ = std::move(o.name_);
    vertexSource_ = std::move(o.vertexSource_);
    fragmentSource_ = std::move(o.fragmentSource_);
    built_ = std::exchange(o.built_, true);
    program_ = std::exchange(o.program_, 0);
    uniforms_ = std::move(o.uniforms_);
  }
  return *this;
}

GLint Shader::Uniform(const char* name) const {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  // A name the program lacks gives -1, which is cached as well; glUniform calls ignore that
  // location.
  const GLint loc = glGetUniformLocation(Program(), name);
  uniforms_.emplace(name, loc);
  return loc;
}

}  // namespace engine::gl
