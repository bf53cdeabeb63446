#pragma once
// The error report: what went wrong (composed by the scene flow from the error line) or a bad
// connection message. It can send the report by mail (a mailto link through the URL opener,
// never a shell) and restart the scene; closing destroys it.
#include <string>

#include "Code/UI/ShopInterfaces.h"
#include "Code/UI/Window.h"

namespace Code::UI {

class ErrorWindow : public Window, public IErrorWindow {
public:
    Engine::Ref<Engine::Text> Title;
    std::string SupportEmail;

    void VisitFields(Engine::FieldVisitor& v) override;

    void BadInternetConnection() override;
    void SendEmail();
    void RestartScene();
    void Close() override;

    // The mail link of a report: subject and body percent-escaped, spaces as "%20".
    static std::string ReportMailLink(const std::string& address, const std::string& report);

    bool HandlesAction(const std::string& name) const override;
    bool RunAction(const std::string& name) override;
};

}  // namespace Code::UI
