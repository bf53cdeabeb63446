#pragma once
// Colour tags inside UI texts: <color=#RRGGBB>, <color=#RRGGBBAA> (also #RGB, #RGBA) or a colour
// name (<color=red>), closed by </color>; tags nest. Anything that is not a well-formed tag is
// shown as written: an unknown tag, a bad colour, a stray </color>. A tag left open colours the
// rest of the text.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

struct TextRun {
    std::string text;
    bool hasColor = false;  // false: the text's own colour
    Color color{1, 1, 1, 1};
    bool operator==(const TextRun&) const = default;
};

class RichText {
public:
    // Splits `text` into runs of one colour each (adjacent runs of the same colour merge).
    static void Parse(std::string_view text, std::vector<TextRun>& out);
    // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a name (aqua, black, blue, brown, cyan, darkblue,
    // fuchsia, green, grey/gray, lightblue, lime, magenta, maroon, navy, olive, orange, purple,
    // red, silver, teal, white, yellow), case-insensitive, optionally in quotes.
    static bool ParseColor(std::string_view value, Color& out);
    // The text without its colour tags.
    static std::string Strip(std::string_view text);
};

}  // namespace Engine
