// The floor the game's start-up, memory and idle figures are held against: the least a game of
// this kind must do to show its title. An SDL window with an accelerated, vsynced renderer (as
// the game opens it), the game's title picture decoded and drawn scaled to the window, one
// frame presented; then it waits for events without drawing until --after seconds have passed.
//
//   glint-floor PICTURE [--size WxH] [--after SECONDS]
//
// With GLINT_FIRST_PRESENT_FD=N in the environment it writes one line to that file descriptor
// right after the first present, the same mark the game gives, so a measuring script can time
// both from process start to the first present.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const int kDefaultWidth = 540;
const int kDefaultHeight = 960;
const Uint32 kIdleWaitMillis = 100;

void markFirstPresent() {
    const char* fd = std::getenv("GLINT_FIRST_PRESENT_FD");
    if (!fd || !*fd) return;
    const int out = std::atoi(fd);
    const char line[] = "first present\n";
    if (write(out, line, sizeof line - 1) < 0) std::perror("glint-floor: first present mark");
    close(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: glint-floor PICTURE [--size WxH] [--after SECONDS]\n");
        return 2;
    }
    const char* picture = argv[1];
    int w = kDefaultWidth;
    int h = kDefaultHeight;
    double after = 0.0;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--size") == 0 && std::sscanf(argv[i + 1], "%dx%d", &w, &h) == 2) continue;
        if (std::strcmp(argv[i], "--after") == 0) {
            after = std::atof(argv[i + 1]);
            continue;
        }
        std::fprintf(stderr, "glint-floor: unknown option %s\n", argv[i]);
        return 2;
    }

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "glint-floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
               : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "glint-floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Texture* texture = IMG_LoadTexture(renderer, picture);
    if (!texture) {
        std::fprintf(stderr, "glint-floor: %s: %s\n", picture, IMG_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    markFirstPresent();

    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(after * 1000.0);
    while (SDL_GetTicks64() < end) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, kIdleWaitMillis) && event.type == SDL_QUIT) break;
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
