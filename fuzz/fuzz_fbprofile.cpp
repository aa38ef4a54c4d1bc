// Any bytes as the two texts of a social login: the player's profile and the friends' scores.
// Both readers must refuse what they cannot read, never crash, and never leave half a result.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Services/FBProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    FBProfile profile;
    profile.id = "kept";
    std::string error;
    if (!parseMyProfile(text, profile, error) && (profile.id != "kept" || error.empty()))
        std::abort();
    std::vector<FBProfile> friends(1);
    const bool read = parseFriendsProfiles(text, friends, error);
    if (!read && friends.size() != 1)
        std::abort();
    for (size_t i = 1; i < friends.size(); ++i) {
        if (friends[i].rank != static_cast<int32_t>(i))
            std::abort();
    }
    return 0;
}
