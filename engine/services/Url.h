#pragma once
// Opening web pages and mail links, and escaping text for them.
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Percent-escapes the UTF-8 bytes of `text` for a URL query component: ASCII letters, digits
// and "-._~" stay, a space becomes "%20" and every other byte "%XX" (upper-case hex). So a "+"
// of the text stays escaped ("%2B") and never reads back as a space.
std::string EscapeUrl(std::string_view text);

// "mailto:<address>?subject=<escaped subject>&body=<escaped body>".
std::string MailLink(const std::string& address, const std::string& subject, const std::string& body);

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // False when the URL could not be handed on.
    virtual bool Open(const std::string& url) = 0;
};

// The system's handler for the URL (browser, mail program), through SDL.
class SystemUrlOpener : public IUrlOpener {
public:
    bool Open(const std::string& url) override;
};

// Writes the URL to the log and remembers it; opens nothing (headless runs, tests).
class LoggingUrlOpener : public IUrlOpener {
public:
    bool Open(const std::string& url) override;
    const std::vector<std::string>& Opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

// Through the installed services' opener.
bool OpenUrl(const std::string& url);

}  // namespace Engine
