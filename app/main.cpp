// The game's entry point: parse the command line, wire scene loading, run the loop.
#include <cstdio>

#include "app/Gallery.h"
#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"

int main(int argc, char** argv) {
    const Engine::ParsedCommandLine parsed = Engine::CommandLine::Parse(argc, argv);
    if (!parsed.ok()) {
        std::fprintf(stderr, "brawlick: %s\n%s", parsed.error.c_str(), Engine::CommandLine::Usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(Engine::CommandLine::Usage().c_str(), stdout);
        return 0;
    }

    Engine::Application app(parsed.options);
    app.onStart = [&app](const Engine::AppOptions& options) {
        Engine::Runtime& runtime = Engine::Runtime::Instance();
        // Authored scenes come from assets/scenes; the gallery is built in code.
        runtime.SetSceneLoader(App::WithGallery(&Engine::Templates::LoadScene));
        if (options.sceneName == "gallery" && !runtime.LoadSceneNow(App::kGallerySceneIndex)) app.SetExitCode(1);
    };
    return app.Run();
}
