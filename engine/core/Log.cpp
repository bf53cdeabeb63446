/*
 * Formats diagnostic messages, prints them to stderr as the two flags allow, and hands them to
 * subscribers. The level helpers all end in Write, which prints first and publishes afterwards,
 * whether or not anything was printed. OneLine stands apart and escapes control characters in a
 * text.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace Engine {

namespace {
bool g_quiet = false;
bool g_verbose = true;
}  // namespace

EventStream<LogMessage>& Log::Messages() {
    // Built on first use, so code that logs during static initialisation finds a ready stream.
    static EventStream<LogMessage> stream;
    return stream;
}

void Log::SetQuiet(bool quiet) { g_quiet = quiet; }
void Log::SetVerbose(bool verbose) { g_verbose = verbose; }
bool Log::Verbose() { return g_verbose; }

const char* Log::TypeName(LogType type) {
    switch (type) {
        case LogType::Info: return "info";
        case LogType::Warning: return "warning";
        case LogType::Error: return "error";
        case LogType::Exception: return "exception";
    }
    return "info";
}

void Log::Write(LogType type, const std::string& text, const std::string& stackTrace, bool always) {
    // Quiet wins even over `always`; without it, just a plain info line with verbose off is held
    // back.
    if (!g_quiet && (g_verbose || always || type != LogType::Info)) {
        std::fprintf(stderr, "[%s] %s\n", TypeName(type), text.c_str());
        if (!stackTrace.empty()) std::fprintf(stderr, "%s\n", stackTrace.c_str());
    }
    Messages().Publish(LogMessage{type, text, stackTrace});
}

void Log::Info(const std::string& text) { Write(LogType::Info, text); }
void Log::Notice(const std::string& text) { Write(LogType::Info, text, "", true); }
void Log::Warning(const std::string& text) { Write(LogType::Warning, text); }
void Log::Error(const std::string& text) { Write(LogType::Error, text); }
void Log::Exception(const std::string& text, const std::string& stackTrace) {
    Write(LogType::Exception, text, stackTrace);
}

std::string Log::OneLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass the c < 0x20
        // test below.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace Engine
