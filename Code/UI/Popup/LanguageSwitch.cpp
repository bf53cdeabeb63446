/*
 * Answers one action name with a click sound and a flip of the current text language, and refuses
 * other names before anything happens.
 */
#include "Code/UI/Popup/LanguageSwitch.h"

#include "Code/SoundPlayer.h"
#include "Code/Texts.h"
#include "engine/core/ComponentRegistry.h"

namespace Code::UI {

bool LanguageSwitch::HandlesAction(const std::string& name) const { return name == "NextLanguage"; }

bool LanguageSwitch::RunAction(const std::string& name) {
    if (!HandlesAction(name)) return false;
    if (auto* sound = SoundPlayer::Instance()) sound->PlayClick();
    NextLanguage();
    return true;
}

void LanguageSwitch::NextLanguage() {
    // Any current language but Chinese leads to Chinese.
    Texts::Use(Texts::Current() == Language::Chinese ? Language::English : Language::Chinese);
}

BRAWLICK_REGISTER_COMPONENT(LanguageSwitch, "LanguageSwitch");

}  // namespace Code::UI
