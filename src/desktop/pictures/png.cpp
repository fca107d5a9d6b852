/*
 * Encodes a surface as PNG into a string, through a stream whose callbacks append to that string,
 * then hands the finished bytes to the file layer. A failed encoding throws before the file is
 * touched.
 */
#include "desktop/pictures/png.h"

#include <SDL_image.h>

#include <memory>
#include <string>

#include "engine/base/exception.h"
#include "engine/services/files.h"

namespace desktop {
namespace {

std::string& BytesOf(SDL_RWops* stream) { return *static_cast<std::string*>(stream->hidden.unknown.data1); }

// The encoder only appends, and asks where it is.
Sint64 Seek(SDL_RWops* stream, Sint64 offset, int whence) {
  // Offset 0 from the current place or from the end gives the size so far; any other move fails
  // with -1.
  return offset == 0 && whence != RW_SEEK_SET ? static_cast<Sint64>(BytesOf(stream).size()) : -1;
}

size_t Append(SDL_RWops* stream, const void* bytes, size_t size, size_t count) {
  BytesOf(stream).append(static_cast<const char*>(bytes), size * count);
  return count;
}

std::string EncodePng(SDL_Surface& picture) {
  std::string bytes;
  const std::unique_ptr<SDL_RWops, void (*)(SDL_RWops*)> stream(SDL_AllocRW(), SDL_FreeRW);
  if (!stream) throw engine::Exception(std::string("Cannot encode a picture: ") + SDL_GetError());
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->size = [](SDL_RWops* self) { return static_cast<Sint64>(BytesOf(self).size()); };
  stream->seek = Seek;
  stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  stream->write = Append;
  stream->close = [](SDL_RWops*) { return 0; };
  // The stream only borrows the string, which is declared before it and so outlives it.
  stream->hidden.unknown.data1 = &bytes;
  // With 0 the stream is left open, and the unique_ptr frees it on both ways out.
  if (IMG_SavePNG_RW(&picture, stream.get(), /*freedst=*/0) != 0) {
    throw engine::Exception(std::string("Cannot encode a picture: ") + SDL_GetError());
  }
  return bytes;
}

}  // namespace

void WritePng(SDL_Surface& picture, const std::filesystem::path& file) {
  engine::WriteFileAtomically(file, EncodePng(picture));
}

}  // namespace desktop
