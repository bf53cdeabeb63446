// The fighter's authoring check.
#include "Code/Stickman.h"
#include "engine/core/Log.h"

namespace Code {

// Collects each problem instead of stopping at the first, logs it as a warning and returns the
// list, empty when nothing is missing. Null segments are named by index, having no object to take
// a name from, and their sprites are skipped.
std::vector<std::string> Stickman::Validate() const {
    std::vector<std::string> lines;
    const std::string fighter = "Stickman '" + gameObject()->name + "': ";
    for (size_t i = 0; i < BodyParts.size(); ++i) {
        const BodyPart* part = BodyParts[i].Get();
        if (!part) {
            lines.push_back(fighter + "segment " + std::to_string(i) + " is Null");
            continue;
        }
        for (size_t k = 0; k < part->SpiteRenderers.size(); ++k)
            if (!part->SpiteRenderers[k])
                lines.push_back(fighter + "segment '" + part->gameObject()->name + "' sprite " + std::to_string(k) +
                                " is Null");
    }
    for (const std::string& line : lines) Engine::Log::Warning(line);
    return lines;
}

}  // namespace Code
