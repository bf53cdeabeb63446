// The game's entry point: parse the command line, wire scene loading, run the loop.
#include <cstdio>

#include "Code/Launch/GameSetup.h"
#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"

// Bad arguments print the error and usage to stderr and return 2, while a help request prints
// usage to stdout and returns 0. Both return before the Application is constructed.
int main(int argc, char** argv) {
    const Engine::ParsedCommandLine parsed = Engine::CommandLine::Parse(argc, argv, Code::Launch::GameScenes());
    if (!parsed.ok()) {
        std::fprintf(stderr, "brawlick: %s\n%s", parsed.error.c_str(),
                     Engine::CommandLine::Usage("brawlick", Code::Launch::GameScenes()).c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(Engine::CommandLine::Usage("brawlick", Code::Launch::GameScenes()).c_str(), stdout);
        return 0;
    }

    Engine::Application app(parsed.options);
    // Wiring comes before Run, whose return value becomes the process exit status.
    Code::Launch::WireGame(app);
    return app.Run();
}
