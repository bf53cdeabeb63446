/*
 * Shows an error and offers ways out of it. Button names arrive through RunAction, which picks
 * closing, restarting the scene or mailing the report. Mailing ends in a restart as well, while
 * closing announces itself and removes the window.
 */
#include "Code/UI/ErrorWindow.h"

#include "Code/SoundPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/services/Url.h"

namespace Code::UI {

namespace {
void Click() {
    if (auto* sound = SoundPlayer::Instance()) sound->PlayClick();
}
}  // namespace

void ErrorWindow::VisitFields(Engine::FieldVisitor& v) {
    Window::VisitFields(v);
    v("Title", Title);
    v("SupportEmail", SupportEmail);
}

void ErrorWindow::BadInternetConnection() {
    if (Title) Title->text = "BAD INTERNET CONNECTION";
    SetText("Try to improve your internet connection and try again.");
}

std::string ErrorWindow::ReportMailLink(const std::string& address, const std::string& report) {
    return Engine::MailLink(address, "Brawlick Error Report", report);
}

void ErrorWindow::SendEmail() {
    // With no address the report is only logged as unsent; the restart below happens either way.
    if (SupportEmail.empty()) Engine::Log::Warning("ErrorWindow: no support address set; the report is not sent");
    else Engine::OpenUrl(ReportMailLink(SupportEmail, Text ? Text->text : std::string()));
    RestartScene();
}

void ErrorWindow::RestartScene() {
    Click();
    // Reloads the scene this window belongs to, by its own build index.
    Engine::Runtime::Instance().LoadSceneDeferred(GetScene()->BuildIndex());
}

void ErrorWindow::Close() {
    Click();
    // Published while the window still exists. A subscriber may destroy it in response, so the
    // next line checks before destroying it itself.
    closeSubject.Publish();
    if (!gameObject()->IsPendingDestroy()) GetScene()->Destroy(gameObject());
}

// Keep these names in step with RunAction, since a button picks its target by this answer.
bool ErrorWindow::HandlesAction(const std::string& name) const {
    return name == "Close" || name == "SendEmail" || name == "RestartScene";
}

bool ErrorWindow::RunAction(const std::string& name) {
    if (name == "SendEmail") SendEmail();
    else if (name == "RestartScene") RestartScene();
    else if (name == "Close") Close();
    else return false;
    return true;
}

BRAWLICK_REGISTER_COMPONENT(ErrorWindow, "ErrorWindow");

}  // namespace Code::UI
