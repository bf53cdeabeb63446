#pragma once
// The settings popup's language button: "NextLanguage" switches the game's texts to the other
// language (and stores the choice); labels that name a text key relabel themselves.
#include <string>

#include "Code/UI/ButtonAction.h"
#include "engine/core/Component.h"

namespace Code::UI {

class LanguageSwitch : public Engine::Component, public ActionTarget {
public:
    bool HandlesAction(const std::string& name) const override;
    bool RunAction(const std::string& name) override;
    // Chinese to English and back.
    static void NextLanguage();
};

}  // namespace Code::UI
