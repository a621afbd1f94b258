// The plain SDL2 program the game's start-up is measured against: no engine,
// no game, only what any SDL2 program showing these pictures must do. It
// makes a software renderer on a 640 x 1136 surface, loads each picture file
// named on its command line into a texture, draws them, and ends.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

int main(int argc, char** argv) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 640, 1136, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "plain_startup: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    int code = 0;
    for (int i = 1; i < argc; ++i) {
        SDL_Surface* picture = IMG_Load(argv[i]);
        SDL_Texture* texture = picture ? SDL_CreateTextureFromSurface(renderer, picture) : nullptr;
        if (!texture) {
            std::fprintf(stderr, "plain_startup: %s: %s\n", argv[i], SDL_GetError());
            code = 1;
        } else {
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            SDL_DestroyTexture(texture);
        }
        SDL_FreeSurface(picture);
    }
    SDL_RenderFlush(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    IMG_Quit();
    SDL_Quit();
    return code;
}
