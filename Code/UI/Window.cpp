/*
 * Fills in a window's message and closes it on request: the "Close" action leads to Close, which
 * tells subscribers first and hides the object afterwards.
 */
#include "Code/UI/Window.h"

#include "Code/SoundPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"

namespace Code::UI {

void Window::VisitFields(Engine::FieldVisitor& v) { v("Text", Text); }

void Window::OnDestroy() { closeSubject.Dispose(); }

void Window::SetText(const std::string& message) {
    if (Text) Text->text = message;
}

void Window::Close() {
    if (auto* sound = SoundPlayer::Instance()) sound->PlayClick();
    // A subscriber may destroy this window while the event is published, so the reference is
    // tested again afterwards.
    Engine::Ref<Window> self = this;
    closeSubject.Publish();
    if (self) gameObject()->SetActive(false);
}

bool Window::HandlesAction(const std::string& name) const { return name == "Close"; }

bool Window::RunAction(const std::string& name) {
    if (!HandlesAction(name)) return false;
    Close();
    return true;
}

BRAWLICK_REGISTER_COMPONENT(Window, "Window");

}  // namespace Code::UI
