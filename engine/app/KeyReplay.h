#pragma once
// The main loop's two ends of a key script (format and frame rule in engine/input/InputScript.h):
// KeyScriptPlayer feeds a script's events into Input as their frames come, and KeyRecorder
// writes the key changes of a session to a file of the same format.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"

namespace Engine {

class KeyScriptPlayer {
public:
    KeyScriptPlayer(std::vector<ScriptKeyEvent> events, double frameSeconds);
    // Simulates every event not yet played whose frame is `frame` or earlier, in file order.
    void Play(long long frame);
    bool Finished() const { return next_ >= events_.size(); }

private:
    std::vector<ScriptKeyEvent> events_;
    size_t next_ = 0;
    double frameSeconds_;
};

class KeyRecorder {
public:
    explicit KeyRecorder(double frameSeconds) : frameSeconds_(frameSeconds) {}
    // Gives up an unfinished recording: its temporary file goes.
    ~KeyRecorder();
    KeyRecorder(const KeyRecorder&) = delete;
    KeyRecorder& operator=(const KeyRecorder&) = delete;

    // Starts FILE.tmp beside FILE with the "# comment" line; false with a one-line reason.
    bool Open(const std::string& path, const std::string& comment, std::string& error);
    // A key change seen in frame `frame`, stamped with that frame's start time. Each line is
    // handed to the system at once, so even a killed session leaves what it had in FILE.tmp.
    void Record(long long frame, Key key, bool down);
    // Ends the file with a "# closing" line (when given), flushes it to the disk and renames the
    // temporary file over FILE. On failure the temporary file stays with what it holds.
    bool Finish(const std::string& closing, std::string& error);
    int Count() const { return count_; }

private:
    void Abandon();

    double frameSeconds_;
    std::string path_, temp_;
    std::FILE* file_ = nullptr;
    bool writeFailed_ = false;
    int count_ = 0;
};

}  // namespace Engine
