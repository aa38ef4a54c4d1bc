#pragma once
// What a clip player reports to the object that owns it. `id` is the id the player was created
// with, so one listener can tell several players apart.
#include <string>

namespace engine {

class ClipListener {
  public:
    virtual ~ClipListener() = default;
    // A played section reached its end (for a looping section: the end of each pass). The handler
    // may play another section on the same player.
    virtual void OnAnimSectionEnd(int id, std::string section) {
        (void)id;
        (void)section;
    }
    // A timed event of a section; clips carry none yet, so players never call it.
    virtual void OnTimeEvent(int id, std::string section, float time) {
        (void)id;
        (void)section;
        (void)time;
    }
};

}  // namespace engine
