#pragma once
// Helpers for tests of the outside services: a throw-away data folder, captured log lines and
// the local analytics log read back (one parsed JSON object per line, members in file order).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace TestSupport {

using OJson = nlohmann::ordered_json;

// A fresh folder, made the data folder while it lives.
class TempDataDir {
public:
    TempDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brawlick-services-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        dir_ = pattern;
        Engine::Paths::SetDataDir(dir_);
    }
    ~TempDataDir() {
        Engine::Paths::SetDataDir({});
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::filesystem::path& Dir() const { return dir_; }
    std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(dir_ / name) << text; }

private:
    std::filesystem::path dir_;
};

// Log lines of one type written while it lives.
class LogLines {
public:
    explicit LogLines(Engine::LogType type) {
        sub_ = Engine::Log::Messages().Subscribe([this, type](const Engine::LogMessage& m) {
            if (m.type == type) lines.push_back(m.text);
        });
    }
    ~LogLines() { sub_.Dispose(); }
    bool Contains(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    Engine::Subscription sub_;
};

inline std::vector<OJson> ReadAnalyticsLines(const std::filesystem::path& file) {
    std::vector<OJson> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        OJson j = OJson::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "not JSON: " << line;
        lines.push_back(j);
    }
    return lines;
}

// Lines of one event name (any source).
inline std::vector<OJson> LinesNamed(const std::vector<OJson>& lines, const std::string& event) {
    std::vector<OJson> out;
    for (const auto& l : lines)
        if (l.value("event", "") == event) out.push_back(l);
    return out;
}

// The parameter names of a line, in order.
inline std::vector<std::string> ParamNames(const OJson& line) {
    std::vector<std::string> names;
    for (auto it = line["params"].begin(); it != line["params"].end(); ++it) names.push_back(it.key());
    return names;
}

}  // namespace TestSupport
