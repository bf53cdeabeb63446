/*
 * Stands in for a store review dialog: both steps log, count the call and answer one frame later.
 * A successful request yields a flow with a positive id, which the launch step requires.
 */
#include "engine/services/Review.h"

#include "engine/core/Log.h"
#include "engine/flow/Scheduler.h"

namespace Engine {

const char* ReviewErrorName(ReviewError e) {
    switch (e) {
        case ReviewError::None: return "NoError";
        case ReviewError::PlayStoreNotFound: return "PlayStoreNotFound";
        case ReviewError::InvalidRequest: return "InvalidRequest";
        case ReviewError::InternalError: return "InternalError";
        case ReviewError::Unknown: return "Unknown";
    }
    // Reached only by a value outside the enumerators.
    return "Unknown";
}

void LocalReview::RequestReviewFlow(std::function<void(ReviewError, ReviewFlow)> done) {
    const int id = ++requests_;
    Log::Info("Review: review flow requested (local)");
    std::weak_ptr<bool> alive = alive_;
    Detach(Scheduler::Instance().AfterFrames(1, [this, alive, id, done = std::move(done)] {
        if (!alive.lock() || !done) return;
        // The error is read when the answer is due, so a change made after the request still
        // counts. A failed request carries id 0, which LaunchReviewFlow answers with
        // InvalidRequest.
        done(requestError_, ReviewFlow{requestError_ == ReviewError::None ? id : 0});
    }));
}

void LocalReview::LaunchReviewFlow(const ReviewFlow& flow, std::function<void(ReviewError)> done) {
    ++launches_;
    Log::Info("Review: review flow launched (local)");
    std::weak_ptr<bool> alive = alive_;
    // Evaluated now, since the referenced flow may be gone by the next frame.
    const bool valid = flow.id > 0;
    Detach(Scheduler::Instance().AfterFrames(1, [this, alive, valid, done = std::move(done)] {
        if (!alive.lock() || !done) return;
        done(valid ? launchError_ : ReviewError::InvalidRequest);
    }));
}

}  // namespace Engine
