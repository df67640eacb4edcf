#include "engine/core/World.h"

int main() {
    Engine::World world;
    world.Step();
    return 0;
}
