// Object pools, a keyed family of pools, and a keyed state machine.
#include <iostream>
#include <memory>
#include <string>

#include "OrinBasic/Common/ObjectPool.h"
#include "OrinBasic/Common/PoolManager.h"
#include "OrinBasic/Common/StateMachine.h"

using namespace OrinBasic::Common;

struct Bullet {
    int id;
};
using BulletPtr = std::shared_ptr<Bullet>;

class Menu final : public StateBase<std::string> {
public:
    Menu() : StateBase("Menu") {}
    void OnEnter() override { std::cout << "state: enter Menu\n"; }
    void OnEnd() override { std::cout << "state: leave Menu\n"; }
};

class Battle final : public StateBase<std::string> {
public:
    Battle() : StateBase("Battle") {}
    void OnEnter() override { std::cout << "state: enter Battle\n"; }
    void OnUpdate() override { std::cout << "state: Battle frame\n"; }
};

int main() {
    int made = 0;
    ObjectPool<BulletPtr> bullets(
        [&made](ObjectPool<BulletPtr>::Answer answer) {
            answer(std::make_shared<Bullet>(Bullet{++made}));
        },
        [](BulletPtr b) { std::cout << "pool: destroyed bullet " << b->id << "\n"; });
    bullets.SetMaxLimit(1);
    BulletPtr a = bullets.Get(), b = bullets.Get();  // two new bullets
    bullets.Add(a);                                  // kept idle
    bullets.Add(b);                                  // past the limit: destroyed
    std::cout << "pool: reused bullet " << bullets.Get()->id << "\n";

    PoolManager<std::string, BulletPtr> byKind(
        [](const std::string& kind, PoolManager<std::string, BulletPtr>::Answer answer) {
            answer(std::make_shared<Bullet>(Bullet{static_cast<int>(kind.size())}));
        });
    std::cout << "pools: a 'laser' bullet, id " << byKind.Get("laser")->id << "\n";

    StateMachine<std::string> game;
    game.AddState(std::make_shared<Menu>());
    game.AddState(std::make_shared<Battle>());
    game.GoState("Menu");
    game.GoState("Battle");
    game.OnUpdate();  // the owner calls it once per frame
    return made == 2 ? 0 : 1;
}
