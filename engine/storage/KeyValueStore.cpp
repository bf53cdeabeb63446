/*
 * Keeps ints, floats and strings by key in memory and mirrors them to one JSON file. Loading fills
 * the map; after that, setters and deletes change only the map and mark it dirty, and nothing
 * reaches the disk until Save. Save writes a temporary file and renames it over the real one, so a
 * write cut short leaves the old state in place. A file that cannot be used is moved aside under a
 * ".broken-" name, and if even that fails, saving is blocked so the old contents are not
 * overwritten. No lock is taken here, so use from several threads needs one outside.
 */
#include "engine/storage/KeyValueStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace Engine {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Empty unless a test sets it. WriteFile runs it between the finished temporary file and the
// rename.
std::function<void()>& CrashPoint() {
    static std::function<void()> hook;
    return hook;
}

std::unique_ptr<KeyValueStore>& SharedSlot() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

// A form without colons or spaces, fit for a file name, that sorts by time. It is only exact to
// the second, which is why AsideName may have to add a number.
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Appends to the whole name, so "store.json" gives "store.json.tmp". Being in the same folder
// keeps it on the same file system, which the rename in WriteFile needs.
fs::path TempFileFor(const fs::path& file) {
    fs::path tmp = file;
    tmp += ".tmp";
    return tmp;
}

// One write() may take only part of the data: if 4 of 10 bytes go out, the loop continues with the
// remaining 6. A signal that interrupts the call is no failure. On false, errno still holds the
// reason for the caller's message.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

// Lets the JSON library judge: dump() throws a type_error on invalid UTF-8. This is the same check
// that Save's dump makes, so what passes here does not fail there.
bool IsValidUtf8(const std::string& text) {
    try {
        (void)Json(text).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

bool KeyIsWritable(const std::string& key) {
    if (IsValidUtf8(key)) return true;
    Log::Error("KeyValueStore: refused a key that is not valid UTF-8");
    return false;
}

}  // namespace

KeyValueStore::KeyValueStore(fs::path file) : file_(std::move(file)) { Load(); }

// Leaves the store empty until Load is called; Shared() does this once the slot is filled.
KeyValueStore::KeyValueStore(fs::path file, DeferLoad) : file_(std::move(file)) {}

KeyValueStore& KeyValueStore::Shared() {
    auto& slot = SharedSlot();
    if (!slot) {
        // In the slot before it loads: what a load reports may reach the shared store again
        // (the error report reads preferences), and must find this one, not open a second.
        slot.reset(new KeyValueStore(Paths::DataDir() / "store.json", DeferLoad{}));
        slot->Load();
    }
    return *slot;
}

// Ends the life of the store, so references obtained from Shared() must not be used afterwards.
// The next Shared() reads the file again.
void KeyValueStore::ResetShared() { SharedSlot().reset(); }

void KeyValueStore::SetCrashPointForTests(std::function<void()> hook) { CrashPoint() = std::move(hook); }

bool KeyValueStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

// Types are not converted: a key that holds another type counts as missing. After SetFloat("a",
// 2), GetInt("a", 7) returns 7. The other getters work the same way.
int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    if (!KeyIsWritable(key)) return;
    auto it = values_.find(key);
    // An equal value leaves the store clean, so Save has nothing to write. The comparison includes
    // the type, so an int 5 does replace a float 5.
    if (it != values_.end() && it->second == Value(value)) return;
    values_[key] = value;
    dirty_ = true;
}

void KeyValueStore::SetFloat(const std::string& key, float value) {
    if (!KeyIsWritable(key)) return;
    // JSON has no NaN or infinity; the library would write null, which ReadValue refuses at the
    // next load.
    if (!std::isfinite(value)) {
        Log::Error("KeyValueStore: refused to store a non-finite float under '" + key + "'");
        return;
    }
    auto it = values_.find(key);
    if (it != values_.end() && it->second == Value(value)) return;
    values_[key] = value;
    dirty_ = true;
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    if (!KeyIsWritable(key)) return;
    // Counts bytes, not characters, and uses the same limit as ReadValue, so a value accepted here
    // is not dropped on loading.
    if (value.size() > kMaxValueBytes) {
        Log::Error("KeyValueStore: refused " + std::to_string(value.size()) + " bytes under '" + key + "' (at most " +
                   std::to_string(kMaxValueBytes) + " a value)");
        return;
    }
    // A single bad string would make dump() throw in Save and keep the whole store from being
    // written.
    if (!IsValidUtf8(value)) {
        Log::Error("KeyValueStore: refused to store text that is not valid UTF-8 under '" + key + "'");
        return;
    }
    auto it = values_.find(key);
    if (it != values_.end() && it->second == Value(value)) return;
    values_[key] = value;
    dirty_ = true;
}

void KeyValueStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) != 0) dirty_ = true;
}

void KeyValueStore::DeleteAll() {
    // Has to be tested before the clear; an already empty store stays as it was.
    if (!values_.empty()) dirty_ = true;
    values_.clear();
}

std::vector<std::string> KeyValueStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (auto& [k, v] : values_) keys.push_back(k);
    return keys;
}

// Gives the value as JSON text, so strings come quoted and escaped. A stored empty string
// therefore gives two quote marks, while a missing key gives no text at all.
std::string KeyValueStore::ValueText(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return "";
    return std::visit(
        [](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) return Json(double(v)).dump();
            else return Json(v).dump();
        },
        it->second);
}

// Returns nothing and fills `problem` when the store cannot hold the value; booleans, null, arrays
// and objects are refused too.
std::optional<KeyValueStore::Value> KeyValueStore::ReadValue(const Json& value, std::string& problem) {
    // True for both of the library's integer kinds: 5 parses as unsigned, -5 as signed. 3000000000
    // is above INT_MAX (2147483647) and is refused rather than wrapped.
    if (value.is_number_integer()) {
        // Unsigned values above the signed range come back as negative through get<int64_t>.
        const bool fits = value.is_number_unsigned()
                              ? value.get<uint64_t>() <= uint64_t(INT_MAX)
                              : value.get<int64_t>() >= INT_MIN && value.get<int64_t>() <= INT_MAX;
        if (fits) return Value(int(value.get<int64_t>()));
        problem = "an integer outside the 32-bit range";
    } else if (value.is_number_float()) {
        const double v = value.get<double>();
        // The range is checked before narrowing, because converting a double beyond the float
        // range is undefined. 1e39 is refused, while 0.1 becomes the nearest float.
        if (std::isfinite(v) && std::fabs(v) <= double(FLT_MAX)) return Value(float(v));
        problem = "a number outside the float range";
    } else if (value.is_string()) {
        if (value.get_ref<const std::string&>().size() <= kMaxValueBytes) return Value(value.get<std::string>());
        problem = "text longer than " + std::to_string(kMaxValueBytes) + " bytes";
    } else {
        problem = std::string(value.type_name()) + ", expected an integer, float or string";
    }
    return std::nullopt;
}

// Ends with either the file's values in the map or an empty map. Failures are logged here and not
// returned, so a constructor can call it directly.
void KeyValueStore::Load() {
    std::error_code ec;
    // A temporary file left behind belongs to a write that never completed; the main file
    // still holds the last complete state.
    fs::remove(TempFileFor(file_), ec);

    // Never through a link: the store is written where it is found, not wherever a link points.
    int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR) return;  // nothing stored yet
        if (err == EACCES || err == EPERM) {
            // The file may be perfectly sound: leave it whole for when access comes back.
            writeBlocked_ = true;
            // The error is logged right here, so Save must not report it again.
            blockReported_ = true;
            Log::Error("KeyValueStore: " + file_.string() + " cannot be opened (" + std::strerror(err) +
                       "); it is left untouched and nothing will be saved this session");
            return;
        }
        // A link as the last part of the path fails to open with ELOOP and ends up here. The
        // rename in SetAside then moves the link itself and leaves its target alone.
        SetAside(std::string("cannot be opened: ") + std::strerror(err));
        return;
    }
    struct stat info {};
    // Asks about the open descriptor, not the path, so the answer is about the very file that will
    // be read. A folder can be opened read-only and is caught here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        SetAside("not a regular file");
        return;
    }
    // Checked before the buffer is allocated, since the size comes from the file.
    if (uint64_t(info.st_size) > kMaxFileBytes) {
        ::close(fd);
        SetAside(std::to_string(info.st_size) + " bytes, more than a store may hold (" + std::to_string(kMaxFileBytes) +
                 ")");
        return;
    }
    std::string text(size_t(info.st_size), '\0');
    size_t got = 0;
    bool readFailed = false;
    // read() may return less than asked, so it repeats until the buffer is full, the file ends or
    // an error comes that is not an interruption.
    while (got < text.size()) {
        ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            readFailed = true;
            break;
        }
        if (n == 0) break;
        got += size_t(n);
    }
    ::close(fd);
    if (readFailed) {
        SetAside("cannot be read");
        return;
    }
    // If the file shrank after fstat, the end comes early and the rest of the buffer is still zero
    // bytes; this cuts them off.
    text.resize(got);

    Json doc;
    try {
        // An empty file is not valid JSON either, so it is set aside like a damaged one.
        doc = Json::parse(text);
    } catch (const Json::exception& e) {
        SetAside(std::string("not valid JSON: ") + e.what());
        return;
    }
    text.clear();
    if (!doc.is_object()) {
        SetAside(std::string("top level is ") + doc.type_name() + ", expected an object");
        return;
    }

    // One value the store cannot hold costs only that value: it is dropped (the whole file is
    // copied aside first, so nothing is lost) and every other key stays.
    std::map<std::string, Value> loaded;
    std::vector<std::string> dropped;
    for (auto& [key, value] : doc.items()) {
        std::string problem;
        if (auto v = ReadValue(value, problem)) loaded[key] = std::move(*v);
        else dropped.push_back("'" + Log::OneLine(key) + "' (" + problem + ")");
    }
    values_ = std::move(loaded);
    if (!dropped.empty()) {
        std::string keys;
        for (const auto& d : dropped) keys += (keys.empty() ? "" : ", ") + d;
        const fs::path copy = CopyAside();
        Log::Error("KeyValueStore: " + file_.string() + ": reset to its default " + keys +
                   (copy.empty() ? std::string("; the original could not be copied aside")
                                 : "; the original is kept as " + copy.string()));
        // The file still holds the dropped entries, so the next Save must rewrite it even if no
        // setter runs.
        dirty_ = true;
    }
}

// Finds a free name: the plain stamp first, then the stamp with "-2", "-3" and so on. exists()
// follows links and misses a dangling one, hence the extra is_symlink test.
fs::path KeyValueStore::AsideName() const {
    std::error_code ec;
    fs::path aside = file_;
    aside += ".broken-" + UtcStamp();
    for (int n = 2; fs::exists(aside, ec) || fs::is_symlink(aside, ec); ++n) {
        aside = file_;
        aside += ".broken-" + UtcStamp() + "-" + std::to_string(n);
    }
    return aside;
}

// For a file that is mostly usable: the original stays in place and the loaded values are kept. An
// empty path means the copy failed.
fs::path KeyValueStore::CopyAside() {
    std::error_code ec;
    const fs::path aside = AsideName();
    fs::copy_file(file_, aside, ec);
    if (ec) return {};
    setAside_ = aside;
    return aside;
}

// For a file that is of no use as a whole: empties the map and moves the file away. If the rename
// fails, a copy will do, because the next Save may then replace the original.
void KeyValueStore::SetAside(const std::string& problem) {
    values_.clear();
    std::error_code ec;
    const fs::path aside = AsideName();
    fs::rename(file_, aside, ec);
    if (ec) {
        std::error_code copyEc;
        fs::copy_file(file_, aside, copyEc);
        if (copyEc) {
            // Neither a move nor a copy worked, so the file is the only one with the old data;
            // from here on Save refuses to overwrite it.
            writeBlocked_ = true;
            Log::Error("KeyValueStore: " + file_.string() + " is unreadable (" + problem +
                       ") and could not be moved aside (" + ec.message() +
                       "); starting empty and leaving the file untouched");
            return;
        }
    }
    setAside_ = aside;
    Log::Error("KeyValueStore: " + file_.string() + " is unreadable (" + problem + "); kept as " + aside.string() +
               ", starting empty");
}

// True also when there was nothing to write. After a failed write dirty_ stays set, so a later
// call tries again.
bool KeyValueStore::Save() {
    if (!dirty_) return true;
    if (writeBlocked_) {
        // The message is logged once, but every blocked call still returns false.
        if (!blockReported_)
            Log::Error("KeyValueStore: not writing " + file_.string() +
                       ": its unreadable old contents could not be moved aside");
        blockReported_ = true;
        return false;
    }
    // Starts as an object because a default Json is null: an empty store must be written as {}, or
    // Load would reject it for its top level.
    Json doc = Json::object();
    for (const auto& entry : values_) {
        Json& slot = doc[entry.first];
        std::visit(
            [&slot](const auto& v) {
                // Every float is exact as a double, so it reads back unchanged. The library writes
                // a double with a decimal point or exponent, 2 as 2.0, so ReadValue sees a float
                // again and not an integer.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) slot = double(v);
                else slot = v;
            },
            entry.second);
    }
    std::string text, error;
    try {
        text = doc.dump(2) + "\n";
    } catch (const Json::exception& e) {  // not expected: every key and value was checked on the way in
        Log::Error("KeyValueStore: cannot write " + file_.string() + ": " + e.what());
        return false;
    }
    if (!WriteFile(text, error)) {
        Log::Error("KeyValueStore: cannot write " + file_.string() + ": " + error);
        return false;
    }
    dirty_ = false;
    return true;
}

// Writes the temporary file, flushes it, then renames it over the old one, so the real path holds
// either the old or the new text in full. `error` is set when the result is false.
bool KeyValueStore::WriteFile(const std::string& text, std::string& error) const {
    std::error_code ec;
    // A bare file name has no parent path; "." gives the calls below a folder they can use.
    const fs::path folder = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create folder " + folder.string() + " (" + ec.message() + ")";
        return false;
    }

    const fs::path tmp = TempFileFor(file_);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + tmp.string() + " (" + std::strerror(errno) + ")";
        return false;
    }
    bool ok = WriteAll(fd, text.data(), text.size());
    if (!ok) error = std::string("write failed (") + std::strerror(errno) + ")";
    // Must come before the rename: otherwise a power cut could leave the new name pointing at data
    // that never reached the disk.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = std::string("flush to disk failed (") + std::strerror(errno) + ")";
    }
    // The descriptor is closed in every case, but a close error counts only if nothing failed
    // before it, so the first reason is the one reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = std::string("close failed (") + std::strerror(errno) + ")";
    }
    if (!ok) {
        fs::remove(tmp, ec);
        return false;
    }

    // If the process ends in the hook, the real file is still the old one, and the next Load
    // removes the temporary file.
    if (CrashPoint()) CrashPoint()();

    // Replaces the old file in one step, so a reader never finds the path missing or half written.
    if (::rename(tmp.c_str(), file_.c_str()) != 0) {
        error = std::string("cannot replace the old file (") + std::strerror(errno) + ")";
        fs::remove(tmp, ec);
        return false;
    }
    // Make the rename itself durable; the data is already safe either way.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened or flushed does not fail the save, as the new file is already
    // in place.
    if (dirFd >= 0) {
        if (::fsync(dirFd) != 0)
            Log::Warning("KeyValueStore: could not flush folder " + folder.string() + ": " + std::strerror(errno));
        ::close(dirFd);
    }
    return true;
}

}  // namespace Engine
