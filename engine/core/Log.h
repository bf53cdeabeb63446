#pragma once
// Plain diagnostic lines to stderr (info lines only when verbose), with a stream that listeners (the error report) can
// hear.
#include <string>

#include "engine/flow/EventStream.h"

namespace Engine {

enum class LogType { Info, Warning, Error, Exception };

struct LogMessage {
    LogType type;
    std::string text;
    std::string stackTrace;
};

class Log {
public:
    static void Info(const std::string& text);
    // An info line printed even when not verbose: a one-time fact the player should know (the
    // game runs silent). Subscribers hear it as Info.
    static void Notice(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);
    static void Exception(const std::string& text, const std::string& stackTrace = "");
    static void Write(LogType type, const std::string& text, const std::string& stackTrace = "", bool always = false);

    // Every message, as it is written.
    static EventStream<LogMessage>& Messages();
    // Silences stderr output (tests); messages still reach subscribers.
    static void SetQuiet(bool quiet);
    // Whether info lines reach stderr (on by default; the game turns it off unless --verbose).
    // Warnings and errors always do; every message still reaches subscribers.
    static void SetVerbose(bool verbose);
    static bool Verbose();
    static const char* TypeName(LogType type);
    // Text taken from a file, made fit for a one-line report: line breaks and other control
    // characters are written as escapes (\n, \x01).
    static std::string OneLine(const std::string& text);
};

}  // namespace Engine
