#pragma once
// Persistent integers, floats and strings by key, kept in one JSON file.
//
// Values live in memory; Save() writes them when something changed. A write goes to a temporary
// file in the same folder, is flushed to the disk and then renamed over the old file, so a crash
// leaves either the old or the new file, never half of one. A file that cannot be read (truncated,
// not JSON, values of the wrong type) is moved aside under a ".broken-<UTC time>" name, reported
// once, and the store starts empty.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

class KeyValueStore {
public:
    explicit KeyValueStore(std::filesystem::path file);
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool HasKey(const std::string& key) const;
    // A missing key, or one holding another type, reads as the default.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

    void SetInt(const std::string& key, int value);
    // NaN and infinities cannot be stored in the file; they are refused (logged) and the old
    // value stays.
    void SetFloat(const std::string& key, float value);
    // Text must be valid UTF-8 to be written as JSON; other text is refused (logged).
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the file if anything changed since the last successful write. Returns false (and
    // logs why) when the file could not be written; the changes stay pending for the next try.
    bool Save();

    bool IsDirty() const { return dirty_; }
    std::vector<std::string> Keys() const;
    const std::filesystem::path& File() const { return file_; }
    // Where the last unreadable file was moved on opening; empty if none was.
    const std::filesystem::path& SetAsideFile() const { return setAside_; }

    // The process-wide store: <data dir>/store.json, opened on first use.
    static KeyValueStore& Shared();
    // Drops the shared store without writing (as a process that ends without saving would);
    // the next Shared() opens the file again from the current data folder.
    static void ResetShared();

    // Called during Save() after the temporary file is complete and flushed, just before it
    // replaces the old one. Lets tests end the process at the worst moment. Empty to clear.
    static void SetCrashPointForTests(std::function<void()> hook);

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void SetAside(const std::string& problem);
    bool WriteFile(const std::string& text, std::string& error) const;

    std::filesystem::path file_;
    std::filesystem::path setAside_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    // Set when an unreadable file could not be moved aside: writing would destroy it.
    bool writeBlocked_ = false;
};

}  // namespace Engine
