/*
 * Ties each achievement key to its service id, its kind and its step count, all fixed at compile
 * time. The named constants let code refer to an id directly, while the table serves code that
 * goes through the whole set; its rows take their ids from the constants, so an id is written only
 * once. The two assertions at the end stop the build when the row count or the length of an id is
 * off.
 */
#pragma once
// Build configuration: the games-service id of every achievement (18 characters each, issued
// by the games service for this game) and the achievement table in file order. The game names
// an achievement by its key; the key's value is the service id.

inline constexpr const char ACH_BRILLIANT_ACCUMULATOR[] = "CgkIvMbQqOwcEAIQAQ";
inline constexpr const char ACH_ARCHITECT[] = "CgkIvMbQqOwcEAIQAg";
inline constexpr const char ACH_FLASHY_BARTER[] = "CgkIvMbQqOwcEAIQAw";
inline constexpr const char ACH_CUDDLY_CRY[] = "CgkIvMbQqOwcEAIQBA";
inline constexpr const char ACH_PERFECT_PITCHER[] = "CgkIvMbQqOwcEAIQBQ";
inline constexpr const char ACH_PRODIGIOUS_SPAWNER[] = "CgkIvMbQqOwcEAIQBg";
inline constexpr const char ACH_STAR_ASSEMBLAGE[] = "CgkIvMbQqOwcEAIQBw";
inline constexpr const char ACH_POP_THE_PODIUM[] = "CgkIvMbQqOwcEAIQCA";
inline constexpr const char ACH_STICKY_CHRONICLES[] = "CgkIvMbQqOwcEAIQCQ";
inline constexpr const char ACH_DEADLY_DISPATCHER[] = "CgkIvMbQqOwcEAIQCg";
inline constexpr const char ACH_SLING_SHOOTER[] = "CgkIvMbQqOwcEAIQCw";
inline constexpr const char ACH_ALL_IS_LOST[] = "CgkIvMbQqOwcEAIQDA";
inline constexpr const char ACH_SET_IN_MOTION[] = "CgkIvMbQqOwcEAIQDQ";
inline constexpr const char ACH_STAR_SIGN[] = "CgkIvMbQqOwcEAIQDg";
inline constexpr const char ACH_BOOHOO_BABY[] = "CgkIvMbQqOwcEAIQDw";
inline constexpr const char ACH_GIVE_THE_CREDIT[] = "CgkIvMbQqOwcEAIQEA";
inline constexpr const char ACH_FACE_YOUR_FRIENDS[] = "CgkIvMbQqOwcEAIQEQ";
inline constexpr const char ACH_THE_BIRDIE[] = "CgkIvMbQqOwcEAIQEg";

struct AchievementDefinition {
    const char* key;  // element name in "Achievement.xml"
    const char* serviceId;
    // True for achievements that have a step count; the last three rows are false.
    bool incremental;
    // Positive in the incremental rows, for instance 60 for ACH_BRILLIANT_ACCUMULATOR, and 0 in
    // the others.
    int maxSteps;
};

// Counted without the terminating zero, so an id array itself takes 19 bytes.
inline constexpr int kServiceIdLength = 18;

// A new achievement needs its constant above, a row here and a higher count in the assertion
// below.
inline constexpr AchievementDefinition kAchievementTable[] = {
    {"ACH_BRILLIANT_ACCUMULATOR", ACH_BRILLIANT_ACCUMULATOR, true, 60},
    {"ACH_ARCHITECT", ACH_ARCHITECT, true, 50},
    {"ACH_FLASHY_BARTER", ACH_FLASHY_BARTER, true, 10},
    {"ACH_CUDDLY_CRY", ACH_CUDDLY_CRY, true, 20},
    {"ACH_PERFECT_PITCHER", ACH_PERFECT_PITCHER, true, 50},
    {"ACH_PRODIGIOUS_SPAWNER", ACH_PRODIGIOUS_SPAWNER, true, 25},
    {"ACH_STAR_ASSEMBLAGE", ACH_STAR_ASSEMBLAGE, true, 60},
    {"ACH_POP_THE_PODIUM", ACH_POP_THE_PODIUM, true, 60},
    {"ACH_STICKY_CHRONICLES", ACH_STICKY_CHRONICLES, true, 50},
    {"ACH_DEADLY_DISPATCHER", ACH_DEADLY_DISPATCHER, true, 50},
    {"ACH_SLING_SHOOTER", ACH_SLING_SHOOTER, true, 40},
    {"ACH_ALL_IS_LOST", ACH_ALL_IS_LOST, true, 20},
    {"ACH_SET_IN_MOTION", ACH_SET_IN_MOTION, true, 30},
    {"ACH_STAR_SIGN", ACH_STAR_SIGN, true, 30},
    {"ACH_BOOHOO_BABY", ACH_BOOHOO_BABY, true, 20},
    {"ACH_GIVE_THE_CREDIT", ACH_GIVE_THE_CREDIT, false, 0},
    {"ACH_FACE_YOUR_FRIENDS", ACH_FACE_YOUR_FRIENDS, false, 0},
    {"ACH_THE_BIRDIE", ACH_THE_BIRDIE, false, 0},
};

namespace achievement_ids_detail {
// Counts each id up to its terminating zero with a plain loop, which a constant expression allows.
// A single id of 17 or 19 characters makes the answer false.
constexpr bool allIdsHaveServiceLength() {
    for (const AchievementDefinition& a : kAchievementTable) {
        int n = 0;
        while (a.serviceId[n] != '\0')
            ++n;
        if (n != kServiceIdLength)
            return false;
    }
    return true;
}
}  // namespace achievement_ids_detail
// The table's size in bytes divided by that of one row gives the number of rows.
static_assert(sizeof(kAchievementTable) / sizeof(kAchievementTable[0]) == 18, "eighteen achievements");
static_assert(achievement_ids_detail::allIdsHaveServiceLength(), "service ids are 18 characters");
