#pragma once
// Texts shown to the player, by key. The engine knows no language: the game installs a lookup
// (its table for the chosen language) and tells the table when it changes, so labels that name
// a key (Text and TextMesh `textKey`) pick up the new wording on their next draw.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::TextTable {

using Lookup = std::function<std::optional<std::string>(std::string_view key)>;

// Installs the game's lookup (an empty one removes it) and counts as a change.
void SetLookup(Lookup lookup);
// Counts a change of wording (another language loaded behind the same lookup).
void Changed();
// Grows by one with every change; labels compare it with the one they resolved at.
unsigned Revision();

// The text for `key`. A key the lookup does not know (or no lookup) is reported once as a
// warning and reads "[key]", so a missing translation shows, never as a blank.
std::string Resolve(std::string_view key);
// Resolve, or `fallback` when no lookup is installed (engine pieces that run without a game).
std::string ResolveOr(std::string_view key, std::string_view fallback);

// What a label last took its text from.
struct ResolvedAt {
    std::string key;
    unsigned revision = 0;
};
// For a label naming `key`: rewrites `text` when the key or the wording changed since `at`.
void Refresh(const std::string& key, ResolvedAt& at, std::string& text);

}  // namespace Engine::TextTable
