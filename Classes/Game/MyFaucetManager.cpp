/*
 * Keeps faucets in a static table by number, so that one call can step or stop them all; the table
 * holds plain pointers, so once the scene has released its faucets it must be emptied before it is
 * used again.
 */
#include "Game/MyFaucetManager.h"

std::map<int, MyParticleSystem*> MyFaucetManager::faucetMap;
MyFaucetManager* MyFaucetManager::s_instance = nullptr;

MyFaucetManager* MyFaucetManager::getInstance() {
    if (!s_instance)
        s_instance = new MyFaucetManager();
    return s_instance;
}

void MyFaucetManager::destroyInstance() {
    faucetMap.clear();
    delete s_instance;
    s_instance = nullptr;
}

MyParticleSystem* MyFaucetManager::createFaucet(b2World* world, engine::Point position, int facing,
                                                engine::Color3B colour, int faucetId, int type) {
    auto* faucet = new MyParticleSystem(world, position, facing, colour, type);
    faucet->autorelease();
    faucetMap[faucetId] = faucet;
    return faucet;
}

MyParticleSystem* MyFaucetManager::getFaucet(int faucetId) {
    // operator[] adds a null entry for an unknown number, which is why both loops test the
    // pointer.
    return faucetMap[faucetId];
}

void MyFaucetManager::update() {
    for (auto& [id, faucet] : faucetMap) {
        if (faucet)
            faucet->update();
    }
}

void MyFaucetManager::stopAllFaucets() {
    for (auto& [id, faucet] : faucetMap) {
        if (faucet)
            faucet->stopEmitter();
    }
}
