/*
 * Points the engine's asset path at a randomly named scratch folder for the life of one object,
 * then restores the earlier path and deletes the folder. Changing the folder or writing a file
 * through the object also clears the template cache, so a template loaded before the change is not
 * reused.
 */
#pragma once
// A throw-away assets folder for tests that author their own templates and scenes.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/core/Paths.h"
#include "engine/core/Templates.h"

namespace TestSupport {

class TempAssets {
public:
    TempAssets() {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("brawlick-assets-" + std::to_string(rd()));
        std::filesystem::create_directories(dir_ / "templates");
        std::filesystem::create_directories(dir_ / "scenes");
        previous_ = Engine::Paths::AssetDir();
        Engine::Paths::SetAssetDir(dir_);
        Engine::Templates::ClearCache();
    }
    ~TempAssets() {
        Engine::Paths::SetAssetDir(previous_);
        Engine::Templates::ClearCache();
        // The error_code overload reports a failed removal instead of throwing, which in a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Writes templates/<name>.json.
    void Template(const std::string& name, const std::string& text) { Write("templates/" + name + ".json", text); }
    void Write(const std::string& relative, const std::string& text) {
        auto path = dir_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
        Engine::Templates::ClearCache();
    }
    const std::filesystem::path& Dir() const { return dir_; }

private:
    std::filesystem::path dir_, previous_;
};

}  // namespace TestSupport
