/*
 * Keeps a picture in a canvas texture and copies it to the window whenever it has to be shown. A
 * draw first makes sure of a renderer and a canvas of the current output size, then uploads the
 * pixels, scales them into the canvas and presents it. Both textures are kept between draws and
 * made again when their size or format changes.
 */
#include "platform/sdl/window_picture.h"

namespace vexa::sdl {

namespace {

// Takes the pointer by reference, so that no caller is left with a freed object; null is accepted.
template <class Destroy, class T>
void DestroyAndClear(Destroy destroy, T*& object)
{
    if (object) destroy(object);
    object = nullptr;
}

}  // namespace

void WindowPicture::Release(bool windowAlive)
{
    if (windowAlive) {
        // The textures go before the renderer, because destroying a renderer frees its textures as
        // well.
        DestroyAndClear(SDL_DestroyTexture, upload);
        DestroyAndClear(SDL_DestroyTexture, canvas);
        if (ownsRenderer) DestroyAndClear(SDL_DestroyRenderer, renderer);
    }
    renderer = nullptr;
    ownsRenderer = false;
    canvas = upload = nullptr;
    canvasWidth = canvasHeight = uploadWidth = uploadHeight = 0;
    uploadFormat = 0;
    // A later renderer has not been told about the vertical blank, so the next draw has to ask
    // again.
    vsyncState = -1;
}

bool WindowPicture::OutputSize(SDL_Window* window, int* width, int* height)
{
    // Also creates the renderer and canvas if needed, so asking for the size can fail like a draw.
    if (!Prepare(window)) return false;
    *width = canvasWidth;
    *height = canvasHeight;
    return true;
}

bool WindowPicture::Prepare(SDL_Window* window)
{
    // Size changes reach the renderer as window events.
    SDL_PumpEvents();
    if (!renderer) {
        // A window the program draws into already has its renderer.
        renderer = SDL_GetRenderer(window);
        ownsRenderer = renderer == nullptr;
        // The canvas is drawn into as a render target, so the renderer must support that.
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
        if (!renderer) return false;
    }
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) return false;
    if (canvas && width == canvasWidth && height == canvasHeight) return true;

    // A new size starts from a black canvas; the next frame fills it.
    DestroyAndClear(SDL_DestroyTexture, canvas);
    canvas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!canvas) return false;
    canvasWidth = width;
    canvasHeight = height;
    SDL_SetRenderTarget(renderer, canvas);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    // Back to the window, which is where Show expects to draw.
    SDL_SetRenderTarget(renderer, nullptr);
    return true;
}

bool WindowPicture::Upload(const platform::PixelView& pixels)
{
    const platform::PixelLayout& layout = pixels.format;
    const Uint32 format = SDL_MasksToPixelFormatEnum(int(layout.bitCount), layout.redMask, layout.greenMask,
                                                     layout.blueMask, 0);
    if (format == SDL_PIXELFORMAT_UNKNOWN || pixels.width <= 0 || pixels.height <= 0) return false;
    // The texture fits one format and size; frames of the same kind reuse it and just replace its
    // pixels.
    if (!upload || format != uploadFormat || pixels.width != uploadWidth || pixels.height != uploadHeight) {
        DestroyAndClear(SDL_DestroyTexture, upload);
        upload = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, pixels.width, pixels.height);
        if (!upload) return false;
        // Scaling repeats pixels; it never blends neighbours.
        SDL_SetTextureScaleMode(upload, SDL_ScaleModeNearest);
        uploadFormat = format;
        uploadWidth = pixels.width;
        uploadHeight = pixels.height;
    }
    return SDL_UpdateTexture(upload, nullptr, pixels.bits, pixels.pitch) == 0;
}

bool WindowPicture::Draw(SDL_Window* window, const platform::PixelView& pixels, const SDL_Rect& destination,
                         bool clear, bool vsync)
{
    if (!Prepare(window) || !Upload(pixels)) return false;
    if (SDL_SetRenderTarget(renderer, canvas) != 0) return false;
    if (clear) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    const bool drawn = SDL_RenderCopy(renderer, upload, nullptr, &destination) == 0;
    // Restored before the result is looked at, so a failed copy does not leave the canvas as the
    // target.
    SDL_SetRenderTarget(renderer, nullptr);
    if (!drawn) return false;
    // A renderer that cannot wait for the vertical blank is asked only once.
    if (int wanted = vsync ? 1 : 0; wanted != vsyncState) {
        SDL_RenderSetVSync(renderer, wanted);
        vsyncState = wanted;
    }
    Show();
    return true;
}

void WindowPicture::Redraw()
{
    if (renderer && canvas) Show();
}

void WindowPicture::Show()
{
    // The whole canvas is copied each time, as SDL does not promise that the back buffer survives
    // a present.
    SDL_RenderCopy(renderer, canvas, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

}  // namespace vexa::sdl
