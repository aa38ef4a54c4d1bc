#pragma once
// The path of a saw or moving platform, as the level files name it.
namespace SawPath {
enum SawPathType { Static = 0, Horizontal = 1, Vertical = 2, Diagonal = 3, Zigzag = 4 };
}
