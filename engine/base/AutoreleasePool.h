#pragma once
// The pool of references handed over by autorelease(); the director drains it once per frame.
#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
  public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    // Releases every reference added so far (objects added while draining wait for the next drain).
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return m_objects.size(); }

  private:
    std::vector<Ref*> m_objects;
};

}  // namespace engine
