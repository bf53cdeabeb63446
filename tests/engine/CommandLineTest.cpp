// The command line: a table of good and bad arguments, and the game binary's exit codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "tests/support/GameBinary.h"

using namespace Engine;
using TestSupport::RunGame;

namespace {
using Args = std::vector<std::string>;

// Named scenes as a program registers them; the engine itself knows none.
const SceneCatalog kNamedOnly = {{}, {{"gallery", "shapes and widgets"}, {"arena", ""}, {"combat", ""}}};
}  // namespace

// The defaults -1 for frames and scene and a negative seconds stand for "not given". The table of
// bad arguments refuses those same values when typed, so a user can't produce them. The seed is an
// optional instead, because 0 is a valid seed and no number is left over to mean "none".
TEST(CommandLine, DefaultsWithNoArguments) {
    const ParsedCommandLine r = CommandLine::Parse(Args{});
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.frames, -1);
    EXPECT_LT(r.options.seconds, 0);
    EXPECT_EQ(r.options.scene, -1);
    EXPECT_TRUE(r.options.sceneName.empty());
    EXPECT_FALSE(r.options.seed.has_value());
    EXPECT_EQ(r.options.width, 1280);
    EXPECT_EQ(r.options.height, 720);
}

// Each row pairs arguments with a check of the fields they should change. Parsing uses kNamedOnly,
// whose list of index ranges is empty, so scene 17 passes without belonging to any range.
TEST(CommandLine, GoodArguments) {
    struct Case {
        Args args;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        bool (*check)(const AppOptions&);
    };
    // Values come both as a separate word ("--frames 30") and after an equals sign ("--frames=5"),
    // and the second form keeps a space inside the value. The large seed is 2^64 - 1, the top of
    // the unsigned 64-bit range, so parsing through a signed or floating type would lose it. A
    // numeric scene fills the index and leaves the name empty; "gallery" does the reverse and
    // leaves the index at -1.
    const Case cases[] = {
        {{"--headless"}, [](const AppOptions& o) { return o.headless; }},
        {{"--frames", "30"}, [](const AppOptions& o) { return o.frames == 30; }},
        {{"--frames=5"}, [](const AppOptions& o) { return o.frames == 5; }},
        {{"--seconds", "2.5"}, [](const AppOptions& o) { return o.seconds == 2.5; }},
        {{"--screenshot", "/tmp/a.png"}, [](const AppOptions& o) { return o.screenshot == "/tmp/a.png"; }},
        {{"--scene", "17"}, [](const AppOptions& o) { return o.scene == 17 && o.sceneName.empty(); }},
        {{"--scene", "0"}, [](const AppOptions& o) { return o.scene == 0; }},
        {{"--scene", "gallery"}, [](const AppOptions& o) { return o.scene == -1 && o.sceneName == "gallery"; }},
        {{"--seed", "18446744073709551615"}, [](const AppOptions& o) { return o.seed == 18446744073709551615ull; }},
        {{"--seed", "0"}, [](const AppOptions& o) { return o.seed == 0ull; }},
        {{"--data-dir", "/tmp/d"}, [](const AppOptions& o) { return o.dataDir == "/tmp/d"; }},
        {{"--touch", "--autoplay"}, [](const AppOptions& o) { return o.touch && o.autoplay; }},
        {{"--width", "800", "--height", "600"}, [](const AppOptions& o) { return o.width == 800 && o.height == 600; }},
        {{"--help"}, [](const AppOptions& o) { return o.help; }},
        {{"-h"}, [](const AppOptions& o) { return o.help; }},
        {{"--frames", "10", "--seconds", "1"}, [](const AppOptions& o) { return o.frames == 10 && o.seconds == 1; }},
        {{"--headless", "--input-script", "keys.txt"},
         [](const AppOptions& o) { return o.headless && o.inputScript == "keys.txt" && o.record.empty(); }},
        {{"--input-script=/tmp/k s.txt"}, [](const AppOptions& o) { return o.inputScript == "/tmp/k s.txt"; }},
        {{"--record", "out.txt", "--seed", "4"},
         [](const AppOptions& o) { return o.record == "out.txt" && o.inputScript.empty() && o.seed == 4ull; }},
        {{"--input-script", "a.txt", "--record", "b.txt"},
         [](const AppOptions& o) { return o.inputScript == "a.txt" && o.record == "b.txt" && !o.headless; }},
        {{"--headless", "--scene", "gallery", "--frames", "1", "--screenshot", "x.png", "--seed", "3"},
         [](const AppOptions& o) {
             return o.headless && o.sceneName == "gallery" && o.frames == 1 && o.screenshot == "x.png" &&
                    o.seed == 3ull;
         }},
    };
    for (const Case& c : cases) {
        const ParsedCommandLine r = CommandLine::Parse(c.args, kNamedOnly);
        // All rows share the same two assertions, so the joined arguments are what tells which row
        // failed.
        std::string joined;
        for (auto& a : c.args) joined += a + " ";
        EXPECT_TRUE(r.ok()) << joined << ": " << r.error;
        EXPECT_TRUE(c.check(r.options)) << joined;
    }
}

// The expected texts separate two kinds of failure. "needs" means that no usable value was there:
// the arguments ended, the value was empty, or another option stood in its place. "expects" means
// that a value was read and refused, as with "--frames -3", where the leading minus does not make
// it an option.
TEST(CommandLine, BadArgumentsSayWhatIsWrong) {
    struct Case {
        Args args;
        // Matched as a part of the message, so the words around it may change without touching the
        // table.
        const char* mentions;
    };
    // Some rows guard against easy slips in number parsing. NaN compares false with everything, so
    // a bare "<= 0" test would let it in. The 23-digit seed exceeds 2^64 - 1 and must be refused,
    // not wrapped or clamped. Width 10 is a proper number but still too small. The --record and
    // --headless conflict is listed in both orders, so it can't be decided while only the first of
    // them has been seen.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"scene"}, "unknown option 'scene'"},
        {{"--frames"}, "--frames needs"},
        {{"--frames", "0"}, "--frames expects"},
        {{"--frames", "-3"}, "--frames expects"},
        {{"--frames", "ten"}, "--frames expects"},
        {{"--frames", "12x"}, "--frames expects"},
        {{"--seconds", "0"}, "--seconds expects"},
        {{"--seconds", "nan"}, "--seconds expects"},
        {{"--seconds", "-1"}, "--seconds expects"},
        {{"--scene", "-1"}, "--scene expects"},
        {{"--scene", "lobby"}, "--scene expects"},
        {{"--scene"}, "--scene needs"},
        {{"--seed", "-5"}, "--seed expects"},
        {{"--seed", "99999999999999999999999"}, "--seed expects"},
        {{"--width", "10"}, "--width expects"},
        {{"--height", "abc"}, "--height expects"},
        {{"--screenshot"}, "--screenshot needs"},
        {{"--screenshot", "--headless"}, "--screenshot needs a file name"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--data-dir", ""}, "--data-dir needs"},
        {{"--input-script"}, "--input-script needs"},
        {{"--input-script", "--headless"}, "--input-script needs a file name"},
        {{"--input-script="}, "--input-script needs a file name"},
        {{"--record"}, "--record needs"},
        {{"--record", "--seed"}, "--record needs a file name"},
        {{"--headless", "--record", "r.txt"}, "cannot be used with --headless"},
        {{"--record", "r.txt", "--headless"}, "cannot be used with --headless"},
        // A value is never taken from the next option.
        {{"--data-dir", "--frames", "5"}, "--data-dir needs a folder, got the option '--frames'"},
        {{"--data-dir=--frames"}, "--data-dir needs a folder, got the option '--frames'"},
        {{"--scene", "--headless"}, "--scene needs"},
        {{"--seed", "--frames"}, "--seed needs"},
        {{"--frames", "--seconds", "2"}, "--frames needs"},
        // Numbers are plain decimal digits.
        {{"--frames", " 5"}, "--frames expects"},
        {{"--frames", "+5"}, "--frames expects"},
        {{"--frames", "0x10"}, "--frames expects"},
        {{"--frames", "1e3"}, "--frames expects"},
        {{"--frames", "5 "}, "--frames expects"},
        {{"--seconds", "0x1p3"}, "--seconds expects"},
        {{"--seconds", " 5"}, "--seconds expects"},
        {{"--seconds", "+5"}, "--seconds expects"},
        {{"--seconds", "1e2"}, "--seconds expects"},
        {{"--seconds", "inf"}, "--seconds expects"},
        {{"--seconds", "2."}, "--seconds expects"},
        {{"--seed", " 5"}, "--seed expects"},
        {{"--seed", "+5"}, "--seed expects"},
        {{"--seed", "0x5"}, "--seed expects"},
        {{"--width", "+800"}, "--width expects"},
        {{"--scene", "+3"}, "--scene expects"},
        {{"--scene", " 3"}, "--scene expects"},
    };
    for (const Case& c : cases) {
        // The catalog has names but not "lobby", so that row fails as an unknown name and not for
        // want of any names.
        const ParsedCommandLine r = CommandLine::Parse(c.args, kNamedOnly);
        std::string joined;
        for (auto& a : c.args) joined += a + " ";
        EXPECT_FALSE(r.ok()) << joined;
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << joined << "-> " << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line";
    }
}

// Ranges include both ends: {1, 20} takes 1 and 20 but not 21, and 29 falls in the gap before {30,
// 31}.
TEST(CommandLine, AnUnknownSceneIsAUsageErrorListingTheScenes) {
    // The first list holds first index, last index and label; the second holds scenes reached by
    // name.
    const SceneCatalog scenes = {{{0, 0, "start"}, {1, 20, "levels"}, {30, 31, "arenas"}}, {{"arena", ""}}};
    struct Case {
        const char* scene;
        bool known;
    };
    const Case cases[] = {{"0", true},  {"1", true},  {"20", true},  {"21", false},    {"29", false},
                          {"30", true}, {"31", true}, {"32", false}, {"99999", false}, {"100001", false}};
    for (const Case& c : cases) {
        const ParsedCommandLine r = CommandLine::Parse(Args{"--scene", c.scene}, scenes);
        EXPECT_EQ(r.ok(), c.known) << c.scene << ": " << r.error;
        if (c.known) {
            // Converting is left to this branch, where the text is known to be an index that the
            // parser accepted.
            EXPECT_EQ(r.options.scene, std::stoi(c.scene));
        } else {
            // A range of one scene prints a single number, so {0, 0, "start"} becomes "0 start"
            // while {1, 20, "levels"} becomes "1-20 levels".
            EXPECT_NE(r.error.find("0 start, 1-20 levels, 30-31 arenas or a developers' scene (arena)"),
                      std::string::npos)
                << r.error;
            EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line";
        }
    }
    EXPECT_TRUE(CommandLine::Parse(Args{"--scene", "arena"}, scenes).ok()) << "developers' scenes by name";
    // With no catalog there is nothing to check an index against, so 500 passes here though the
    // ranges above would refuse it.
    EXPECT_TRUE(CommandLine::Parse(Args{"--scene", "500"}).ok()) << "without a list of scenes any index is taken";
}

// Usage and Parse take the same catalog, so the help text and the accepted scenes agree as long as
// a program hands both the same one.
TEST(CommandLine, TheSceneListsComeFromTheProgram) {
    const SceneCatalog scenes = {{{0, 0, "start"}, {1, 20, "levels"}}, {{"lab", "test benches"}, {"yard", ""}}};
    const std::string usage = CommandLine::Usage("prog", scenes);
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // "starts with" test.
    EXPECT_EQ(usage.rfind("usage: prog [options]\n", 0), 0u) << usage;
    EXPECT_NE(usage.find("--scene N|NAME      start in scene N (0 start, 1-20 levels), or a developers' scene: lab"),
              std::string::npos)
        << usage;
    // The description "test benches" breaks between its words and goes on indented on the next
    // line. "yard" has an empty description and so gets no parentheses.
    EXPECT_NE(usage.find("lab (test\n                      benches), yard\n"), std::string::npos)
        << "wrapped under its column";
    EXPECT_TRUE(CommandLine::Parse(Args{"--scene", "yard"}, scenes).ok());
    EXPECT_EQ(CommandLine::Parse(Args{"--scene", "yard"}, scenes).options.sceneName, "yard");
    // Without names, --scene takes indices only and says so.
    const ParsedCommandLine bare = CommandLine::Parse(Args{"--scene", "gallery"});
    // Compared in full, unlike the table of bad arguments: the message must not offer names when
    // the program registered none.
    EXPECT_EQ(bare.error, "--scene expects a build index (0 or more), got 'gallery'");
    EXPECT_NE(CommandLine::Usage().find("--scene N           start in scene N\n"), std::string::npos)
        << CommandLine::Usage();
    // Despite its name, line holds a whole usage text; the inner loop cuts it at the line breaks.
    for (const std::string& line : {usage, CommandLine::Usage()}) {
        size_t start = 0;
        while (start < line.size()) {
            const size_t end = line.find('\n', start);
            // The last stretch may lack a line break, and then its length runs to the end of the
            // text.
            EXPECT_LE((end == std::string::npos ? line.size() : end) - start, 100u) << "lines stay readable";
            // Leaving here matters: npos + 1 wraps to 0, and the loop would start over for ever.
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
}

// The flags are written out by hand, so a new option is checked only once it is added to this
// list.
TEST(CommandLine, UsageListsEveryFlag) {
    const std::string usage = CommandLine::Usage();
    for (const char* flag : {"--headless", "--frames", "--seconds", "--screenshot", "--scene", "--seed", "--data-dir",
                             "--touch", "--autoplay", "--width", "--height", "--input-script", "--record", "--help"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

// The count of 4 includes the program name. Were it parsed like the rest, "brawlick" would be
// refused as an unknown option, just as the bare word "scene" is.
TEST(CommandLine, ArgvSkipsTheProgramName) {
    const char* argv[] = {"brawlick", "--headless", "--frames", "2"};
    const ParsedCommandLine r = CommandLine::Parse(4, argv);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 2);
}

// Runs the built program and pins its exit codes: 0 for success and for help, 2 for arguments it
// refuses, 1 when the arguments are fine but the run fails.
TEST(GameBinary, ExitCodes) {
    if (!std::filesystem::exists(std::filesystem::path(BRAWLICK_BINARY_DIR) / "brawlick")) GTEST_SKIP() << "not built";
    std::string out;
    EXPECT_EQ(RunGame("", "--bogus", &out), 2);
    EXPECT_NE(out.find("unknown option '--bogus'"), std::string::npos) << out;
    EXPECT_NE(out.find("usage:"), std::string::npos) << out;
    EXPECT_EQ(RunGame("", "--frames 0", &out), 2);
    // The scene ranges here are the game's own, so the error has to list its "1-120 levels".
    // Headless with one frame keeps the run short should a scene be accepted after all.
    for (const char* scene : {"131", "99999", "-1"}) {
        EXPECT_EQ(RunGame("", std::string("--headless --frames 1 --scene ") + scene, &out), 2) << scene << ": " << out;
        EXPECT_NE(out.find("1-120 levels"), std::string::npos) << out;
    }
    EXPECT_EQ(RunGame("", "--help", &out), 0);
    EXPECT_NE(out.find("--screenshot"), std::string::npos);
    // A window with no display to open it on: one line pointing at the headless flags.
    EXPECT_EQ(RunGame("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11", "--scene gallery --frames 1", &out), 1);
    // With both display variables unset and SDL held to its x11 driver, no window can open. The
    // exit code is 1 and not 2, since the arguments themselves were valid.
    EXPECT_NE(out.find("--headless"), std::string::npos) << out;
    EXPECT_NE(out.find("--screenshot"), std::string::npos) << out;
    EXPECT_EQ(RunGame("", "--headless --scene gallery --frames 3", &out), 0) << out;
}

TEST(GameBinary, HeadlessScreenshotOfTheGallery) {
    if (!std::filesystem::exists(std::filesystem::path(BRAWLICK_BINARY_DIR) / "brawlick")) GTEST_SKIP() << "not built";
    const std::filesystem::path png = std::filesystem::temp_directory_path() / "brawlick_cli_gallery.png";
    // A picture left by an earlier run would satisfy the existence check below even if this run
    // wrote nothing. Removing a file that isn't there is no error.
    std::filesystem::remove(png);
    std::string out;
    // The size differs from the default 1280 by 720, so the header check also proves that --width
    // and --height reach the picture. Quotes around the path keep it one argument if the temp
    // folder's name has spaces.
    EXPECT_EQ(
        RunGame("",
                "--headless --scene gallery --frames 2 --width 640 --height 480 --screenshot '" + png.string() + "'",
                &out),
        0)
        << out;
    ASSERT_TRUE(std::filesystem::exists(png)) << out;
    // PNG header: width and height, big-endian, at bytes 16..23.
    FILE* f = std::fopen(png.string().c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char head[24] = {};
    ASSERT_EQ(std::fread(head, 1, 24, f), 24u);
    std::fclose(f);
    // Worked for 640: the four bytes are 0, 0, 2, 128, and 2 * 256 + 128 = 640. For 480 they are
    // 0, 0, 1, 224, and 256 + 224 = 480.
    const unsigned w = (head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19];
    const unsigned h = (head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23];
    EXPECT_EQ(w, 640u);
    EXPECT_EQ(h, 480u);
    std::filesystem::remove(png);
    // The folder doesn't exist, so the picture can't be written; that counts as a failed run, not
    // as a usage error.
    EXPECT_EQ(RunGame("", "--headless --scene gallery --frames 1 --screenshot /nonexistent-dir/x.png", &out), 1) << out;
}

// Only the exact lower-case codes pass: "EN" is refused. An empty language means that none was
// chosen, yet "--lang=" can't be used to ask for it.
TEST(CommandLine, LanguageIsEnOrZh) {
    EXPECT_EQ(CommandLine::Parse(Args{"--lang", "en"}).options.language, "en");
    EXPECT_EQ(CommandLine::Parse(Args{"--lang=zh"}).options.language, "zh");
    EXPECT_EQ(CommandLine::Parse(Args{}).options.language, "");
    for (const Args& bad : {Args{"--lang"}, Args{"--lang", "fr"}, Args{"--lang", "EN"}, Args{"--lang="}}) {
        const ParsedCommandLine r = CommandLine::Parse(bad);
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error.find("--lang"), std::string::npos) << r.error;
    }
}
