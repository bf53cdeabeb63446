#pragma once
// The scene controller's operations that HUD and popup buttons call, as plain callbacks. The
// level and two-player controllers fill the ones they offer and hand the set to the HUD with
// UIAggregator::SetFlowActions; a button bound to an action that was left empty does nothing
// (one info line says so). Buttons name actions in the authored layout (ButtonAction) by the
// names below, which are the controllers' own operation names.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Code::UI {

struct FlowActions {
    using Action = std::function<void()>;

    // Level controller.
    Action Play;
    Action NextOrRestart;
    Action RestartWithEvent;
    Action SkinByCoins;
    Action SkinByReward;
    Action SkipLevel_Reward;
    Action SkipLevel_Reward_Finish;
    Action PreviousLevel;
    // Scene flow base.
    Action Restart;
    Action ShowSettings;  // when empty the HUD opens its settings popup itself, in its own play mode
    Action HideSettings;  // when empty the HUD hides its popup layer itself
    Action AddSkulls_Reward;
    Action Go2PlayersMode;
    Action GoRoulette;
    Action EditorMode;
    Action MediationDebugger;
    Action ClearSaves;
    Action Quit;  // when empty the HUD saves and quits itself
    // Two-player match.
    Action NextPvPRound;
    Action Restart_PvP;
    Action Go1PlayerMode;

    // Every action by its name, in declaration order.
    static const std::vector<std::pair<const char*, Action FlowActions::*>>& Table() {
        static const std::vector<std::pair<const char*, Action FlowActions::*>> table = {
            {"Play", &FlowActions::Play},
            {"NextOrRestart", &FlowActions::NextOrRestart},
            {"RestartWithEvent", &FlowActions::RestartWithEvent},
            {"SkinByCoins", &FlowActions::SkinByCoins},
            {"SkinByReward", &FlowActions::SkinByReward},
            {"SkipLevel_Reward", &FlowActions::SkipLevel_Reward},
            {"SkipLevel_Reward_Finish", &FlowActions::SkipLevel_Reward_Finish},
            {"PreviousLevel", &FlowActions::PreviousLevel},
            {"Restart", &FlowActions::Restart},
            {"ShowSettings", &FlowActions::ShowSettings},
            {"HideSettings", &FlowActions::HideSettings},
            {"AddSkulls_Reward", &FlowActions::AddSkulls_Reward},
            {"Go2PlayersMode", &FlowActions::Go2PlayersMode},
            {"GoRoulette", &FlowActions::GoRoulette},
            {"EditorMode", &FlowActions::EditorMode},
            {"MediationDebugger", &FlowActions::MediationDebugger},
            {"ClearSaves", &FlowActions::ClearSaves},
            {"Quit", &FlowActions::Quit},
            {"NextPvPRound", &FlowActions::NextPvPRound},
            {"Restart_PvP", &FlowActions::Restart_PvP},
            {"Go1PlayerMode", &FlowActions::Go1PlayerMode},
        };
        return table;
    }

    // The member for a name, or null when no action has that name.
    static Action FlowActions::*Find(const std::string& name) {
        for (const auto& [n, member] : Table())
            if (name == n) return member;
        return nullptr;
    }
};

}  // namespace Code::UI
