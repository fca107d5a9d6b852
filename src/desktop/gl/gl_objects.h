// Owners of OpenGL's objects.
#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <string_view>

#include "engine/math/math.h"

namespace desktop {

template <void (*kGenerate)(GLsizei, GLuint*), void (*kDelete)(GLsizei, const GLuint*)>
class GlName {
 public:
  GlName() { kGenerate(1, &name_); }
  GlName(const GlName&) = delete;
  ~GlName() { kDelete(1, &name_); }

  operator GLuint() const { return name_; }

 private:
  GLuint name_ = 0;
};

using GlBuffer = GlName<glGenBuffers, glDeleteBuffers>;
using GlFramebuffer = GlName<glGenFramebuffers, glDeleteFramebuffers>;
using GlRenderbuffer = GlName<glGenRenderbuffers, glDeleteRenderbuffers>;
using GlTexture = GlName<glGenTextures, glDeleteTextures>;
using GlVertexArray = GlName<glGenVertexArrays, glDeleteVertexArrays>;

class GlProgram {
 public:
  // When it does not build, it logs why under that name and tests false. With `feedback`, the vertex stage's output of
  // that name is what transform feedback records.
  GlProgram(std::string_view name, const std::string& vertex, const std::string& fragment,
            const char* feedback = nullptr);
  GlProgram(const GlProgram&) = delete;
  ~GlProgram() { glDeleteProgram(name_); }

  explicit operator bool() const { return linked_; }
  void Use() const { glUseProgram(name_); }
  GLint Find(const char* uniform) const { return glGetUniformLocation(name_, uniform); }

  void Set(const char* uniform, int value) const { glUniform1i(Find(uniform), value); }
  void Set(const char* uniform, float value) const { glUniform1f(Find(uniform), value); }
  void Set(const char* uniform, engine::Vec3 value) const { glUniform3fv(Find(uniform), 1, &value.x); }
  void Set(const char* uniform, engine::Vec4 value) const { glUniform4fv(Find(uniform), 1, &value.x); }
  void Set(const char* uniform, const glm::mat3& m) const { glUniformMatrix3fv(Find(uniform), 1, false, &m[0].x); }
  void Set(const char* uniform, const glm::mat4& m) const { glUniformMatrix4fv(Find(uniform), 1, false, &m[0].x); }

 private:
  GLuint name_;
  bool linked_ = false;
};

// Vertices that are made of floats, and the indices of their triangles.
struct GlTriangles {
  // Takes the count of floats in each attribute, in the order of their locations.
  explicit GlTriangles(std::initializer_list<int> attributes);

  // These leave it bound.
  template <class Vertex>
  void SetVertices(const std::vector<Vertex>& data, GLenum usage) {
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBufferData(GL_ARRAY_BUFFER, data.size() * sizeof(Vertex), data.data(), usage);
  }
  void SetIndices(const std::vector<uint32_t>& data, GLenum usage);

  void Draw(size_t first_index, size_t count, int instances = 1) const;

  GlVertexArray array;
  GlBuffer vertices;
  GlBuffer indices;
};

// Covers the whole target with one triangle, drawn with no vertices.
inline constexpr const char* kCoverAll = R"(#version 300 es
void main() { gl_Position = vec4(gl_VertexID == 1 ? 3 : -1, gl_VertexID == 2 ? 3 : -1, 0, 1); }
)";

inline void SetEnabled(GLenum capability, bool enabled) { (enabled ? glEnable : glDisable)(capability); }

// The whole of one framebuffer's `buffers` into another's of the same size, which is left bound.
inline void CopyPixels(GLuint from, GLuint to, glm::ivec2 size, GLbitfield buffers) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, buffers, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, to);
}

}  // namespace desktop
