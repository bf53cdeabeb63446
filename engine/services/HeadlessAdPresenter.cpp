/*
 * Plays ad sessions without a screen: Present replaces the current session and, in Auto mode,
 * schedules its completion and then its closing.
 */
#include "engine/services/HeadlessAdPresenter.h"

#include "engine/flow/Scheduler.h"

namespace Engine {

HeadlessAdPresenter::~HeadlessAdPresenter() { autoRun_.Dispose(); }

void HeadlessAdPresenter::Present(std::shared_ptr<AdSession> session) {
    autoRun_.Dispose();
    session_ = std::move(session);
    ++presented_;
    if (mode_ != Mode::Auto || !session_) return;
    // The timers hold the session weakly, so they do not keep a replaced one alive.
    std::weak_ptr<AdSession> weak = session_;
    autoRun_ = Scheduler::Instance().After(
        session_->CountdownSeconds(),
        [weak] {
            auto s = weak.lock();
            if (!s) return;
            s->Complete();
            Detach(Scheduler::Instance().AfterFrames(1, [weak] {
                if (auto s2 = weak.lock()) s2->Close();
            }));
        },
        /*realtime=*/true);
}

void HeadlessAdPresenter::Complete() {
    if (IsShowing()) session_->Complete();
}

void HeadlessAdPresenter::Click() {
    if (IsShowing()) session_->Click();
}

void HeadlessAdPresenter::Close() {
    if (!IsShowing()) return;
    autoRun_.Dispose();
    // The local copy keeps this session alive if its closing hook calls Present and overwrites
    // session_.
    auto s = session_;  // closing may present the next ad
    s->Close();
}

}  // namespace Engine
