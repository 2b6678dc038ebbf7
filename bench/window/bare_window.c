/* The yardstick for the window benchmark: what any SDL2 program pays to open a 1280x720 window,
   clear it with SDL's CPU renderer and present at 60 frames a second, and nothing else: what a
   machine without a GPU can do at best. */
#include <SDL.h>

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        SDL_Log("bare_window: %s", SDL_GetError());
        return 1;
    }
    /* Left to itself SDL shows a CPU renderer's frames through an OpenGL texture, which on such a
       machine is OpenGL drawn by the CPU again; the window surface is shown as it is. */
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC) : NULL;
    if (!renderer) {
        SDL_Log("bare_window: %s", SDL_GetError());
        return 1;
    }
    const Uint64 perSecond = SDL_GetPerformanceFrequency();
    Uint64 next = SDL_GetPerformanceCounter();
    for (;;) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) goto done;
        SDL_SetRenderDrawColor(renderer, 135, 199, 240, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        /* A display without vertical sync (Xvfb) does not hold the loop back; the clock does. */
        next += perSecond / 60;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now < next) SDL_Delay((Uint32)((next - now) * 1000 / perSecond));
        else next = now;
    }
done:
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
