#pragma once
// One tentacle: its bodies from the root to the tip. The bodies and joints belong to the world;
// the tentacle head that asked for the tentacle owns and deletes this object.
#include <box2d/box2d.h>

#include <vector>

class Tentacle {
  public:
    Tentacle() = default;
    ~Tentacle();
    Tentacle(const Tentacle&) = delete;
    Tentacle& operator=(const Tentacle&) = delete;

    std::vector<b2Body*> m_vBodies;
};
