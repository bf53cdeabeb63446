#pragma once
// Persistent integers, floats and strings by key, kept in one JSON file.
//
// Values live in memory; Save() writes them when something changed. A write goes to a temporary
// file in the same folder, is flushed to the disk and then renamed over the old file, so a crash
// leaves either the old or the new file, never half of one. A file that cannot be read (truncated,
// not JSON, not an object, larger than kMaxFileBytes) is moved aside under a ".broken-<UTC time>"
// name, reported once, and the store starts empty. A sound file with a value the store cannot
// hold (an integer beyond 32 bits, an array) is copied aside and only that value is dropped. A
// file the process may not open is left untouched and nothing is saved, so it is whole again
// once its permissions are fixed. The file is never opened through a symbolic link.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

class KeyValueStore {
public:
    // Larger files are not read (a store of a few preferences and one save record is a few KB).
    static constexpr uint64_t kMaxFileBytes = 16u << 20;
    // The most one text value may hold, stored or loaded.
    static constexpr size_t kMaxValueBytes = 1u << 20;

    explicit KeyValueStore(std::filesystem::path file);
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool HasKey(const std::string& key) const;
    // A missing key, or one holding another type, reads as the default.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasString(const std::string& key) const {
        return HasKey(key) && std::holds_alternative<std::string>(values_.at(key));
    }
    // The value under key as JSON text (a number, or a quoted string); empty when missing.
    std::string ValueText(const std::string& key) const;

    void SetInt(const std::string& key, int value);
    // NaN and infinities cannot be stored in the file; they are refused (logged) and the old
    // value stays.
    void SetFloat(const std::string& key, float value);
    // Text must be valid UTF-8 to be written as JSON and at most kMaxValueBytes long; other
    // text is refused (logged).
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the file if anything changed since the last successful write. Returns false (and
    // logs why) when the file could not be written; the changes stay pending for the next try.
    bool Save();

    bool IsDirty() const { return dirty_; }
    std::vector<std::string> Keys() const;
    const std::filesystem::path& File() const { return file_; }
    // Where the last unreadable file was moved (or copied) on opening; empty if none was.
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
    struct DeferLoad {};

    KeyValueStore(std::filesystem::path file, DeferLoad);
    void Load();
    static std::optional<Value> ReadValue(const nlohmann::json& value, std::string& problem);
    void SetAside(const std::string& problem);
    std::filesystem::path AsideName() const;
    std::filesystem::path CopyAside();
    bool WriteFile(const std::string& text, std::string& error) const;

    std::filesystem::path file_;
    std::filesystem::path setAside_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    // Set when an unreadable file could not be moved aside, or could not be opened at all:
    // writing would destroy it.
    bool writeBlocked_ = false;
    bool blockReported_ = false;  // why nothing is written has been said once
};

}  // namespace Engine
