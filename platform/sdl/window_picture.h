// What one SDL window shows. Pixels are uploaded through a streaming texture
// and drawn, scaled by the nearest pixel, into a canvas the size of the
// window's output; the canvas is then shown. The canvas keeps the picture,
// so that a window that is uncovered shows it again, and so that painting a
// rectangle leaves the rest of the picture as it was.
#pragma once

#include <SDL.h>

#include "platform/platform.h"

namespace vexa::sdl {

class WindowPicture {
public:
    WindowPicture() = default;
    ~WindowPicture() = default;
    WindowPicture(const WindowPicture&) = delete;
    WindowPicture& operator=(const WindowPicture&) = delete;

    // Frees the textures, and the renderer when this picture made it. A
    // window that is gone took its renderer and textures with it.
    void Release(bool windowAlive);

    // Draws pixels scaled into destination (output pixels), after clearing
    // the canvas to black when asked, and shows the canvas; with vsync the
    // showing waits for the vertical blank.
    bool Draw(SDL_Window* window, const platform::PixelView& pixels, const SDL_Rect& destination, bool clear,
              bool vsync);
    // Shows the canvas again; nothing when nothing was drawn yet.
    void Redraw();
    // The size of the window's output in pixels.
    bool OutputSize(SDL_Window* window, int* width, int* height);

private:
    bool Prepare(SDL_Window* window);
    bool Upload(const platform::PixelView& pixels);
    void Show();

    SDL_Renderer* renderer = nullptr;
    bool ownsRenderer = false;
    SDL_Texture* canvas = nullptr;
    int canvasWidth = 0, canvasHeight = 0;
    SDL_Texture* upload = nullptr;
    Uint32 uploadFormat = 0;
    int uploadWidth = 0, uploadHeight = 0;
    int vsyncState = -1;  // not asked for yet
};

}  // namespace vexa::sdl
