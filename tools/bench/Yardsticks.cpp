#include "Yardsticks.h"

#include "Stats.h"

#include "platform/core/Clock.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ImageFile.h"

#include <SDL.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

double copyAndPresentMs(int width, int height)
{
    // As the game's window: no GPU, the window's own surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("no display: ") + SDL_GetError());
    SDL_Window* window =
        SDL_CreateWindow("yardstick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    SDL_Surface* screen = window ? SDL_GetWindowSurface(window) : nullptr;
    SDL_Surface* picture =
        screen ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, screen->format->format) : nullptr;
    if (!picture) {
        std::string why = SDL_GetError();
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no window for the yardstick: " + why);
    }
    // A picture that is not one colour, so that nothing on the way can take a short cut.
    auto* pixels = static_cast<uint32_t*>(picture->pixels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[y * picture->pitch / 4 + x] = uint32_t(x * 2654435761u ^ y * 40503u) | 0xFF000000u;

    platform::RealClock clock;
    std::vector<double> times;
    for (int i = 0; i < 150; ++i) {
        SDL_PumpEvents();
        double start = clock.now();
        SDL_BlitSurface(picture, nullptr, screen, nullptr);
        SDL_UpdateWindowSurface(window);
        if (i >= 20) // the first copies warm the caches and the X server up
            times.push_back(clock.now() - start);
    }
    SDL_FreeSurface(picture);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return median(times);
}

double decodeMs(const std::filesystem::path& picture)
{
    platform::RealClock clock;
    std::vector<double> times;
    for (int i = 0; i < 9; ++i) {
        double start = clock.now();
        auto decoded = platform::loadImageFile(picture);
        times.push_back(clock.now() - start);
    }
    return median(times);
}

} // namespace bench
