#include "engine/physics/ParticleStep.h"

#include <map>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Steps = std::vector<std::pair<const void*, ParticleStepFunction>>;

std::map<b2World*, Steps>& registry() {
    static std::map<b2World*, Steps> steps;
    return steps;
}

}  // namespace

void addParticleStep(b2World* world, const void* owner, ParticleStepFunction step) {
    removeParticleStep(world, owner);
    registry()[world].emplace_back(owner, std::move(step));
}

void removeParticleStep(b2World* world, const void* owner) {
    auto it = registry().find(world);
    if (it == registry().end())
        return;
    std::erase_if(it->second, [owner](const auto& entry) { return entry.first == owner; });
    if (it->second.empty())
        registry().erase(it);
}

void removeParticleSteps(b2World* world) {
    registry().erase(world);
}

size_t particleStepCount(b2World* world) {
    auto it = registry().find(world);
    return it == registry().end() ? 0 : it->second.size();
}

void stepWorld(b2World* world, float timeStep, int velocityIterations, int positionIterations,
               int particleIterations) {
    if (!world)
        return;
    world->Step(timeStep, velocityIterations, positionIterations);
    auto it = registry().find(world);
    if (it == registry().end())
        return;
    Steps steps = it->second;  // a step may add or remove steps
    for (auto& entry : steps)
        entry.second(timeStep, particleIterations);
}

}  // namespace engine
