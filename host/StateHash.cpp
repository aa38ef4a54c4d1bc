/*
 * Folds the running scene and the registered contributors into one 64-bit number. Nodes are
 * visited depth first, parent before children, and the contributors follow in name order. Each
 * value changes the running hash, so the order of the add calls is part of the result.
 */
#include "host/StateHash.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <typeinfo>

#include "engine/core/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace host {

namespace {
// The local static is built on first use, so registration works even during static initialisation.
// The map sorts by name, which makes the order of registration irrelevant.
std::map<std::string, StateHashContributor>& contributors() {
    static std::map<std::string, StateHashContributor> all;
    return all;
}
}  // namespace

void StateHasher::addBytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        m_hash ^= bytes[i];
        m_hash *= 1099511628211ull;
    }
}

void StateHasher::addFloat(float value) {
    if (value == 0.0f)
        value = 0.0f;  // -0 and +0 hash alike
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    addInt(bits);
}

void StateHasher::addString(const std::string& text) {
    // The length goes first so that "ab", "c" and "a", "bc" feed different bytes.
    addInt(static_cast<int64_t>(text.size()));
    addBytes(text.data(), text.size());
}

void hashNodeTree(StateHasher& hasher, const engine::Node& node) {
    // The compiler chooses the spelling of this name, so hashes from different compilers need not
    // match.
    hasher.addString(typeid(node).name());
    hasher.addInt(node.getTag());
    hasher.addInt(node.getZOrder());
    for (float f : {node.getPositionX(), node.getPositionY(), node.getRotation(), node.getScaleX(),
                    node.getScaleY(), node.getContentSize().width, node.getContentSize().height}) {
        hasher.addFloat(f);
    }
    hasher.addInt(node.isVisible());
    hasher.addInt(node.getOpacity());
    const engine::Color3B& color = node.getColor();
    // Packs one byte per channel: 255, 128, 0 becomes 0xFF8000.
    hasher.addInt((color.r << 16) | (color.g << 8) | color.b);
    // The count marks where a node's children end, so moving a node to another parent alters the
    // bytes hashed.
    hasher.addInt(static_cast<int64_t>(node.getChildrenCount()));
    for (const engine::Node* child : node.getChildren())
        hashNodeTree(hasher, *child);
}

void addStateHashContributor(const std::string& name, StateHashContributor contributor) {
    // An empty function unregisters the name; a second function under the same name replaces the
    // first.
    if (contributor) {
        contributors()[name] = std::move(contributor);
    } else {
        contributors().erase(name);
    }
}

uint64_t computeStateHash() {
    StateHasher hasher;
    if (engine::Director::hasInstance()) {
        if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
            hashNodeTree(hasher, *scene);
    }
    for (auto& [name, contributor] : contributors()) {
        hasher.addString(name);
        contributor(hasher);
    }
    return hasher.value();
}

std::string formatStateHash(uint64_t hash) {
    // Sixteen digits, padded with zeros, plus the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace host
