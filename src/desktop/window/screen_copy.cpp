/*
 * Finds out whether the current GLX context can copy parts of the back buffer, and does the
 * copying. For looks up the GLX functions at run time and returns null as soon as a condition
 * fails; Window::Present then swaps whole frames. A ScreenCopy keeps the display and drawable that
 * were current when it was made, so it belongs to that context's window.
 */
#include "desktop/window/screen_copy.h"

#include <SDL.h>
#include <dlfcn.h>

#include <string_view>

namespace desktop {
namespace {

// X's own GL, when SDL loaded it to make the current context; with EGL, which has no such copy, it is not loaded.
void* LoadedGlx() { return dlopen("libGL.so.1", RTLD_NOW | RTLD_NOLOAD); }

// A missing symbol gives a null pointer, so test the result before calling it.
template <class Function>
Function Find(void* library, const char* name) {
  return reinterpret_cast<Function>(dlsym(library, name));
}

// Finds whole names only. Looking for "GLX_a" in "GLX_ab GLX_a", the hit at 0 is followed by 'b'
// and is passed over; the one at 7 reaches the end and counts.
bool Names(std::string_view all, std::string_view name) {
  for (size_t at = all.find(name); at != std::string_view::npos; at = all.find(name, at + 1)) {
    const size_t end = at + name.size();
    if ((at == 0 || all[at - 1] == ' ') && (end == all.size() || all[end] == ' ')) return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<ScreenCopy> ScreenCopy::For(SDL_Window* window) {
  const char* driver = SDL_GetCurrentVideoDriver();
  void* glx = window && driver && std::string_view(driver) == "x11" ? LoadedGlx() : nullptr;
  if (!glx) return nullptr;
  const auto current_context = Find<void* (*)()>(glx, "glXGetCurrentContext");
  const auto current_display = Find<void* (*)()>(glx, "glXGetCurrentDisplay");
  const auto current_drawable = Find<unsigned long (*)()>(glx, "glXGetCurrentDrawable");
  const auto extensions = Find<const char* (*)(void*, int)>(glx, "glXQueryExtensionsString");
  const auto address = Find<void* (*)(const unsigned char*)>(glx, "glXGetProcAddressARB");
  std::unique_ptr<ScreenCopy> found;
  // The library may be loaded while no GLX context is current, so the context is asked for before
  // the display is used.
  if (current_context && current_context() && current_display && current_drawable && extensions && address) {
    void* display = current_display();
    const char* names = extensions(display, 0);
    const auto copy =
        reinterpret_cast<CopySubBuffer>(address(reinterpret_cast<const unsigned char*>("glXCopySubBufferMESA")));
    // GLX may return an address even for a function that the driver lacks, so the extension list
    // has to name it too.
    if (names && Names(names, "GLX_MESA_copy_sub_buffer") && copy && current_drawable()) {
      // The constructor is private, which rules out std::make_unique.
      found.reset(new ScreenCopy(display, current_drawable(), copy));
    }
  }
  dlclose(glx);  // SDL holds it still.
  return found;
}

void ScreenCopy::Copy(std::span<const engine::Rect> rects) const {
  for (const engine::Rect& rect : rects) {
    // Rects count from the lower left, as GLX does, so y is not flipped. The casts drop fractions:
    // 10.9 becomes 10.
    copy_(display_, drawable_, static_cast<int>(rect.min.x), static_cast<int>(rect.min.y),
          static_cast<int>(rect.width()), static_cast<int>(rect.height()));
  }
}

}  // namespace desktop
