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
    // A step may add or remove steps, so they run from a copy. Its storage is kept for the next
    // step, so a frame allocates nothing once it has grown; a step that steps a world itself
    // makes its own.
    static Steps kept;
    static bool keptInUse = false;
    Steps own;
    const bool outer = !keptInUse;
    Steps& steps = outer ? kept : own;
    keptInUse = true;
    steps = it->second;
    for (auto& entry : steps)
        entry.second(timeStep, particleIterations);
    steps.clear();
    if (outer)
        keptInUse = false;
}

}  // namespace engine
