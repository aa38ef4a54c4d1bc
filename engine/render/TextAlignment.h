#pragma once
// How lines sit inside a label's box.
namespace engine {

enum class TextAlignment { Left, Center, Right };
enum class VerticalTextAlignment { Top, Center, Bottom };

}  // namespace engine
