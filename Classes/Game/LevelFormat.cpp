/*
 * Scans the table in order, so the first of two rows with the same text wins.
 */
#include "Game/LevelFormat.h"

#include <cstring>

bool findLevelName(std::span<const LevelName> names, const char* text, int& value) {
    for (const LevelName& name : names) {
        if (strcmp(text, name.text) == 0) {
            value = name.value;
            return true;
        }
    }
    return false;
}
