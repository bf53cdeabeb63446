/*
 * Splits a string with colour tags into runs in one pass from left to right. Parse keeps the start
 * of the pending text and a stack of open colours; an accepted tag first flushes the pending text
 * through Emit in the colour in force before it, then changes the stack. ParseColor decides
 * whether an opening tag is valid, and a rejected one stays in the pending text. Strip joins the
 * runs of the same parse, so both agree on what a tag is.
 */
#include "engine/ui/RichText.h"

#include <cctype>

namespace Engine {

namespace {

struct Named {
    const char* name;
    unsigned rgb;
};
constexpr Named kNames[] = {
    {"aqua", 0x00FFFF},      {"black", 0x000000},   {"blue", 0x0000FF},    {"brown", 0xA52A2A},  {"cyan", 0x00FFFF},
    {"darkblue", 0x0000A0},  {"fuchsia", 0xFF00FF}, {"green", 0x008000},   {"grey", 0x808080},   {"gray", 0x808080},
    {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},    {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"navy", 0x000080},
    {"olive", 0x808000},     {"orange", 0xFFA500},  {"purple", 0x800080},  {"red", 0xFF0000},    {"silver", 0xC0C0C0},
    {"teal", 0x008080},      {"white", 0xFFFFFF},   {"yellow", 0xFFFF00},
};

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The cast matters where char is signed: std::tolower is undefined for negative values, which
    // UTF-8 bytes above 0x7F would be.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && EqualsNoCase(s.substr(0, prefix.size()), prefix);
}

// Keeps runs non-empty and merges neighbours of equal colour; two uncoloured runs match whatever
// their colour field holds.
void Emit(std::vector<TextRun>& out, std::string_view text, bool hasColor, Color color) {
    if (text.empty()) return;
    if (!out.empty() && out.back().hasColor == hasColor && (!hasColor || out.back().color == color)) {
        out.back().text.append(text);
        return;
    }
    out.push_back({std::string(text), hasColor, color});
}

}  // namespace

// `out` is written only on the paths that return true.
bool RichText::ParseColor(std::string_view value, Color& out) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (value.empty()) return false;
    if (value[0] == '#') {
        std::string_view digits = value.substr(1);
        int n[8];
        // Stores at most 8 digits, so n cannot overflow; a longer value is turned down by the
        // switch, which sees the full length.
        for (size_t i = 0; i < digits.size() && i < 8; ++i)
            if ((n[i] = Hex(digits[i])) < 0) return false;
        switch (digits.size()) {
            case 3:
            case 4: {  // one digit per channel, doubled
                float ch[4] = {1, 1, 1, 1};
                // Times 17 repeats the digit: 8 gives 136, which is 0x88, and F gives 255. With
                // three digits alpha stays 1.
                for (size_t i = 0; i < digits.size(); ++i) ch[i] = float(n[i] * 17) / 255.f;
                out = {ch[0], ch[1], ch[2], ch[3]};
                return true;
            }
            case 6:
            case 8: {
                float ch[4] = {1, 1, 1, 1};
                // Two digits make a byte: "80" gives 8 * 16 + 0 = 128, about 0.5.
                for (size_t i = 0; i < digits.size() / 2; ++i) ch[i] = float(n[2 * i] * 16 + n[2 * i + 1]) / 255.f;
                out = {ch[0], ch[1], ch[2], ch[3]};
                return true;
            }
            default: return false;
        }
    }
    for (const Named& named : kNames) {
        if (EqualsNoCase(value, named.name)) {
            out = {float((named.rgb >> 16) & 0xFF) / 255.f, float((named.rgb >> 8) & 0xFF) / 255.f,
                   float(named.rgb & 0xFF) / 255.f, 1};
            return true;
        }
    }
    return false;
}

void RichText::Parse(std::string_view text, std::vector<TextRun>& out) {
    out.clear();
    // Open colours; the innermost is last. Texts rarely nest deeper than a few levels.
    Color stack[16];
    int depth = 0, overflow = 0;  // tags nested past the stack are counted, not coloured
    size_t runStart = 0, i = 0;
    auto flush = [&](size_t end) {
        Emit(out, text.substr(runStart, end - runStart), depth > 0, depth > 0 ? stack[depth - 1] : Color{});
    };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        size_t close = text.find('>', i + 1);
        if (close == std::string_view::npos) break;  // no tag can start here or later
        std::string_view tag = text.substr(i + 1, close - i - 1);
        if (StartsWithNoCase(tag, "color=")) {
            Color c;
            if (ParseColor(tag.substr(6), c)) {
                flush(i);
                // Text nested deeper than 16 levels keeps the sixteenth colour.
                if (depth < 16) stack[depth++] = c;
                else ++overflow;
                i = runStart = close + 1;
                continue;
            }
        } else if (EqualsNoCase(tag, "/color") && (depth > 0 || overflow > 0)) {
            flush(i);
            // The uncoloured excess levels are the innermost, so they close first; the stack is
            // popped once they are used up.
            if (overflow > 0) --overflow;
            else --depth;
            i = runStart = close + 1;
            continue;
        }
        // A lone '<' pairs with the '>' of a later tag. Stepping one character instead of past
        // that '>' lets the later tag still be found.
        ++i;  // not a tag of ours: shown as written
    }
    flush(text.size());
}

std::string RichText::Strip(std::string_view text) {
    std::vector<TextRun> runs;
    Parse(text, runs);
    std::string s;
    for (auto& r : runs) s += r.text;
    return s;
}

}  // namespace Engine
