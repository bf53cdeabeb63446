/*
 * Keeps one process-wide lookup, a revision counter and the set of keys already warned about, so a
 * label calling Refresh runs the lookup again only after its key or the revision has changed.
 */
#include "engine/core/TextTable.h"

#include <set>

#include "engine/core/Log.h"

namespace Engine::TextTable {

namespace {
struct State {
    Lookup lookup;
    // Starts above the 0 in a fresh ResolvedAt, so a new label's first Refresh resolves.
    unsigned revision = 1;
    std::set<std::string, std::less<>> reported;
};
State& Get() {
    static State state;
    return state;
}
}  // namespace

void SetLookup(Lookup lookup) {
    Get().lookup = std::move(lookup);
    Changed();
}

void Changed() {
    ++Get().revision;
    // A key still unknown under the new wording is warned about again.
    Get().reported.clear();
}

unsigned Revision() { return Get().revision; }

std::string Resolve(std::string_view key) {
    State& s = Get();
    if (s.lookup)
        if (std::optional<std::string> text = s.lookup(key)) return *text;
    if (s.reported.insert(std::string(key)).second) Log::Warning("text: no text for key '" + std::string(key) + "'");
    return "[" + std::string(key) + "]";
}

std::string ResolveOr(std::string_view key, std::string_view fallback) {
    return Get().lookup ? Resolve(key) : std::string(fallback);
}

void Refresh(const std::string& key, ResolvedAt& at, std::string& text) {
    // An empty key leaves the label's own text untouched.
    if (key.empty() || (at.revision == Revision() && at.key == key)) return;
    text = Resolve(key);
    at = {key, Revision()};
}

}  // namespace Engine::TextTable
