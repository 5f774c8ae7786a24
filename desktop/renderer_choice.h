// Which of SDL's renderers the window asks for.
#pragma once

#include <string>

namespace desk {

enum class RendererChoice {
    SdlDefault,  // SDL's first choice, OpenGL where there is one
    Software,    // SDL's software renderer over the plain window framebuffer
};

// With SDL_RENDER_DRIVER set (`asked`), SDL follows it. Otherwise a machine
// with no GPU device under `driDir` could only draw OpenGL in software
// (llvmpipe), which costs far more memory and time than SDL's own software
// renderer for the one picture a frame the window shows.
RendererChoice chooseRenderer(const char* asked, const std::string& driDir = "/dev/dri");

// Once an OpenGL renderer is made, what its GL_RENDERER string (`glRenderer`)
// says: Mesa's llvmpipe, softpipe and swrast draw on the CPU even where a GPU
// device exists, so SDL's software renderer is chosen over them. With
// SDL_RENDER_DRIVER set (`asked`), SDL's choice stands.
RendererChoice chooseAfterGl(const char* asked, const std::string& glRenderer);

}  // namespace desk
