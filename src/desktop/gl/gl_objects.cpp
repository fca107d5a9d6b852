/*
 * Builds shader programs from two sources, and sets up vertex arrays whose attributes lie
 * interleaved in one buffer of floats.
 */
#include "desktop/gl/gl_objects.h"

#include "engine/base/engine_log.h"

namespace desktop {
namespace {

std::string LogOf(GLuint name, decltype(glGetShaderInfoLog)* read) {
  // A longer log is cut to 2047 characters and its closing null.
  char text[2048] = {};
  read(name, sizeof text, nullptr, text);
  return text;
}

// Returns what the compiler had to say.
std::string AttachStage(GLuint program, GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  glAttachShader(program, shader);
  const std::string log = LogOf(shader, glGetShaderInfoLog);
  // The shader is attached, so this only marks it: GL frees it once the program lets go of it.
  glDeleteShader(shader);
  return log;
}

}  // namespace

GlProgram::GlProgram(std::string_view name, const std::string& vertex, const std::string& fragment,
                     const char* feedback)
    : name_(glCreateProgram()) {
  std::string log = AttachStage(name_, GL_VERTEX_SHADER, vertex.c_str());
  log += AttachStage(name_, GL_FRAGMENT_SHADER, fragment.c_str());
  // The varyings take effect at the next link, so they must be named before it.
  if (feedback) glTransformFeedbackVaryings(name_, 1, &feedback, GL_INTERLEAVED_ATTRIBS);
  glLinkProgram(name_);
  GLint status = 0;
  glGetProgramiv(name_, GL_LINK_STATUS, &status);
  // A stage that failed to compile makes the link fail too, so this one status covers both stages.
  linked_ = status != 0;
  if (!linked_) {
    engine::EngineLog::Error(
        fmt::format("The shader '{}' does not build:\n{}{}", name, log, LogOf(name_, glGetProgramInfoLog)));
  }
}

GlTriangles::GlTriangles(std::initializer_list<int> attributes) {
  glBindVertexArray(array);
  glBindBuffer(GL_ARRAY_BUFFER, vertices);
  // The vertex array records this binding, which is why the array is bound first and why
  // SetIndices and Draw bind only the array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
  // For attributes {3, 2} the stride is 20 bytes, and the offsets are 0 and 12.
  const GLsizei stride = std::reduce(attributes.begin(), attributes.end()) * sizeof(float);
  size_t offset = 0;
  for (GLuint location = 0; const int floats : attributes) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location++, floats, GL_FLOAT, false, stride, reinterpret_cast<const void*>(offset));
    offset += floats * sizeof(float);
  }
}

void GlTriangles::SetIndices(const std::vector<uint32_t>& data, GLenum usage) {
  glBindVertexArray(array);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, data.size() * sizeof(uint32_t), data.data(), usage);
}

void GlTriangles::Draw(size_t first_index, size_t count, int instances) const {
  glBindVertexArray(array);
  // GL takes the start in bytes: first index 6 becomes offset 24.
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                          reinterpret_cast<const void*>(first_index * sizeof(uint32_t)), instances);
}

}  // namespace desktop
