#pragma once
// The faucets of the running liquid level by number. The map does not own them: they are
// children of the scene and die with it.
#include <box2d/box2d.h>

#include <map>

#include "Game/MyParticleSystem.h"

class MyFaucetManager {
  public:
    static MyFaucetManager* getInstance();
    // Empties the map and deletes the manager; the faucets stay with their scene.
    static void destroyInstance();

    static std::map<int, MyParticleSystem*> faucetMap;

    // A new faucet (autoreleased: the scene adds it) under `faucetId`, replacing without
    // deleting one stored there before.
    MyParticleSystem* createFaucet(b2World* world, engine::Point position, int facing, engine::Color3B colour,
                                   int faucetId, int type);
    // Null for a number never stored (which then holds an empty entry).
    MyParticleSystem* getFaucet(int faucetId);
    // Steps every faucet's emitter, in increasing number order.
    void update();
    void stopAllFaucets();

  private:
    static MyFaucetManager* s_instance;
};
