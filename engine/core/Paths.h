#pragma once
// Where the game reads its authored data and keeps the player's files.
#include <filesystem>
#include <string>

namespace Engine::Paths {

// Folder of authored data (templates/, scenes/, catalog/). Defaults to $BRAWLICK_ASSETS,
// else the source tree's assets folder the build was configured with.
std::filesystem::path AssetDir();
void SetAssetDir(const std::filesystem::path& dir);

// Folder of the player's data (store, analytics log). Defaults to $XDG_DATA_HOME/brawlick,
// else ~/.local/share/brawlick; --data-dir overrides. Created on first use.
std::filesystem::path DataDir();
void SetDataDir(const std::filesystem::path& dir);
// Makes a fresh folder under the system's temporary folder the data folder, removed when the
// process exits normally: for tools and benchmarks, which never touch a player's own data.
std::filesystem::path UseScratchDataDir(const std::string& prefix);

// A template's file: name "fighters/player" -> <assets>/templates/fighters/player.json.
std::filesystem::path TemplateFile(const std::string& name);
// A scene's file by build index: <assets>/scenes/007.json.
std::filesystem::path SceneFile(int buildIndex);
bool TemplateExists(const std::string& name);

}  // namespace Engine::Paths
