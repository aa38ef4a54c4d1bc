#pragma once
// Box2D 2.4 steps rigid bodies only. Particle systems of a world register a step here; stepWorld
// steps the world and then every particle step of that world with the particle-iteration count.
#include <box2d/box2d.h>

#include <functional>

namespace engine {

using ParticleStepFunction = std::function<void(float timeStep, int particleIterations)>;

// `owner` identifies the step for removal (one step per owner and world).
void addParticleStep(b2World* world, const void* owner, ParticleStepFunction step);
void removeParticleStep(b2World* world, const void* owner);
// Forgets every step of the world (call before deleting it).
void removeParticleSteps(b2World* world);
size_t particleStepCount(b2World* world);

void stepWorld(b2World* world, float timeStep, int velocityIterations, int positionIterations,
               int particleIterations);

}  // namespace engine
