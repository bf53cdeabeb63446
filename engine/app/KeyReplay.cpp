/*
 * Feeds scripted key and mouse events into Input by frame number, and records key changes to a
 * temporary file that replaces the target only when Finish succeeds. A recording runs from Open
 * through Record for each change to Finish. Dropping it earlier deletes the temporary file. A
 * write error along the way is remembered and makes Finish fail.
 */
#include "engine/app/KeyReplay.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/input/Input.h"

namespace Engine {

KeyScriptPlayer::KeyScriptPlayer(std::vector<ScriptKeyEvent> events, double frameSeconds)
    : events_(std::move(events)), frameSeconds_(frameSeconds) {}

void KeyScriptPlayer::Play(long long frame) {
    // Stops at the first event that is due later, so events must be in time order: an earlier one
    // behind it would have to wait.
    while (next_ < events_.size() && InputScript::FrameOf(events_[next_].seconds, frameSeconds_) <= frame) {
        const ScriptKeyEvent& e = events_[next_++];
        if (e.mouse && e.move) Input::SimulateMouseMove({e.x, e.y});
        else if (e.mouse) Input::SimulateMouse({e.x, e.y}, Input::kMouseLeft, e.down);
        else Input::SimulateKey(e.key, e.down);
    }
}

KeyRecorder::~KeyRecorder() { Abandon(); }

void KeyRecorder::Abandon() {
    if (!file_) return;
    std::fclose(file_);
    file_ = nullptr;
    std::error_code ec;
    // The error_code overload does not throw, which matters because the destructor comes through
    // here.
    std::filesystem::remove(temp_, ec);
}

bool KeyRecorder::Open(const std::string& path, const std::string& comment, std::string& error) {
    Abandon();
    path_ = path;
    temp_ = path + ".tmp";
    count_ = 0;
    writeFailed_ = false;
    file_ = std::fopen(temp_.c_str(), "w");
    if (!file_) {
        error = "cannot record to " + path + ": " + temp_ + " cannot be created (" + std::strerror(errno) + ")";
        return false;
    }
    const std::string head = InputScript::Format({}, comment);
    if (std::fputs(head.c_str(), file_) < 0 || std::fflush(file_) != 0) {
        // The message is built before Abandon, whose own calls may overwrite errno.
        error = "cannot record to " + path + ": writing " + temp_ + " failed (" + std::strerror(errno) + ")";
        Abandon();
        return false;
    }
    return true;
}

void KeyRecorder::Record(long long frame, Key key, bool down) {
    if (!file_) return;
    // At 1/60 s a frame, frame 90 is stamped 1.5 s.
    const std::string line = InputScript::FormatEvent({static_cast<double>(frame) * frameSeconds_, down, key}) + "\n";
    if (std::fputs(line.c_str(), file_) < 0 || std::fflush(file_) != 0) writeFailed_ = true;
    ++count_;
}

bool KeyRecorder::Finish(const std::string& closing, std::string& error) {
    if (!file_) {
        error = "no recording was started";
        return false;
    }
    const std::string tail = InputScript::Format({}, closing);
    // The data is synced before the rename below, so the target is not replaced by contents still
    // waiting to be written.
    bool ok =
        !writeFailed_ && std::fputs(tail.c_str(), file_) >= 0 && std::fflush(file_) == 0 && ::fsync(fileno(file_)) == 0;
    const std::string why = std::strerror(errno);
    // fclose stands first in the test so that the file is closed even after a failed write.
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    if (!ok) {
        error = "writing " + temp_ + " failed (" + why + ")";
        return false;
    }
    if (std::rename(temp_.c_str(), path_.c_str()) != 0) {
        error = "cannot rename " + temp_ + " to " + path_ + " (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

}  // namespace Engine
