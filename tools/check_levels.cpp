// Loads every scene and catalog template and reports every broken invariant at once.
// Exit status 0 when all is sound, 1 otherwise.
#include <cstdio>

#include "Code/Data/LevelChecker.h"
#include "engine/core/Log.h"

int main() {
    const auto problems = Code::LevelChecker::CheckAll();
    for (const auto& p : problems) std::printf("%s\n", p.c_str());
    std::printf("%zu problem(s)\n", problems.size());
    return problems.empty() ? 0 : 1;
}
