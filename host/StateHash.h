#pragma once
// A hash of the game's state at the end of a run, so determinism is testable: the same replay twice
// gives the same hash. It covers the running scene's node tree (type, tag, z-order, position,
// rotation, scale, size, visibility, opacity, colour of every node) and whatever the registered
// contributors add (saved data, for example).
#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Node;
}

namespace host {

// FNV-1a, 64 bits.
class StateHasher {
  public:
    void addBytes(const void* data, size_t size);
    void addInt(int64_t value) { addBytes(&value, sizeof value); }
    void addFloat(float value);
    void addString(const std::string& text);
    uint64_t value() const { return m_hash; }

  private:
    uint64_t m_hash = 14695981039346656037ull;
};

void hashNodeTree(StateHasher& hasher, const engine::Node& root);

using StateHashContributor = std::function<void(StateHasher& hasher)>;
void addStateHashContributor(const std::string& name, StateHashContributor contributor);

// The running scene's tree (if any) plus every contributor, in order of their names.
uint64_t computeStateHash();
std::string formatStateHash(uint64_t hash);  // 16 hex digits

}  // namespace host
