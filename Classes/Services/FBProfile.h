#pragma once
// One person of the social login (the player or a friend) and the readers of the two texts the
// host hands over at a login. A text that is not JSON, or lacks a member read here, is refused
// whole: the reader answers false with the reason and changes nothing.
#include <cstdint>
#include <string>
#include <vector>

struct FBProfile {
    std::string id;
    std::string firstName;
    std::string pictureUrl;
    int32_t score = 0;
    int32_t rank = 0;  // 1-based place in the friends' score list; 0 until known
};

// The player's text: {"id", "first_name", "picture": {"data": {"url"}}, "score": {"data": [{"score"}]}}.
bool parseMyProfile(const std::string& text, FBProfile& profile, std::string& error);
// The friends' text: {"scores": {"data": [{"score", "user": {"id", "first_name", "picture": {"data":
// {"url"}}}}, ...]}}; element i gets rank i + 1 and is appended to `friends`.
bool parseFriendsProfiles(const std::string& text, std::vector<FBProfile>& friends, std::string& error);
