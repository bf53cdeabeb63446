/*
 * Escapes text, builds mail links and hands URLs to an opener. OpenUrl looks up the installed
 * opener on each call, so a newly installed set takes effect at once.
 */
#include "engine/services/Url.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/services/Services.h"

namespace Engine {

std::string EscapeUrl(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // The unsigned type matters: a negative char would index outside the hex table. The two bytes
    // C3 A9 become "%C3%A9".
    for (unsigned char c : text) {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (keep) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string MailLink(const std::string& address, const std::string& subject, const std::string& body) {
    return "mailto:" + address + "?subject=" + EscapeUrl(subject) + "&body=" + EscapeUrl(body);
}

bool SystemUrlOpener::Open(const std::string& url) {
    if (url.empty()) return false;
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning(std::string("Cannot open a URL: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool LoggingUrlOpener::Open(const std::string& url) {
    if (url.empty()) return false;
    opened_.push_back(url);
    // The log line is cut to 200 bytes, while opened_ keeps the full URL for tests to compare.
    Log::Info("URL (not opened in this run): " + url.substr(0, 200) + (url.size() > 200 ? "..." : ""));
    return true;
}

bool OpenUrl(const std::string& url) { return Services::Get().urls->Open(url); }

}  // namespace Engine
