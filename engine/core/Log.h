#pragma once
// Plain diagnostic lines to stderr, with a stream that listeners (the error report) can hear.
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
    static void Warning(const std::string& text);
    static void Error(const std::string& text);
    static void Exception(const std::string& text, const std::string& stackTrace = "");
    static void Write(LogType type, const std::string& text, const std::string& stackTrace = "");

    // Every message, as it is written.
    static EventStream<LogMessage>& Messages();
    // Silences stderr output (tests); messages still reach subscribers.
    static void SetQuiet(bool quiet);
    static const char* TypeName(LogType type);
    // Text taken from a file, made fit for a one-line report: line breaks and other control
    // characters are written as escapes (\n, \x01).
    static std::string OneLine(const std::string& text);
};

}  // namespace Engine
