// Version string of this build, shared by the game and its tools.
namespace Code {
const char* GameVersion() { return BRAWLICK_VERSION; }
}  // namespace Code
