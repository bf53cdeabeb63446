#pragma once
// In-app review: request a review flow, then launch it; each step answers later on the main
// thread with an error code (None = success).
#include <functional>
#include <memory>
#include <string>

namespace Engine {

enum class ReviewError { None, PlayStoreNotFound, InvalidRequest, InternalError, Unknown };
const char* ReviewErrorName(ReviewError e);

// A granted request; passed back to Launch.
struct ReviewFlow {
    int id = 0;
};

class IReview {
public:
    virtual ~IReview() = default;
    virtual void RequestReviewFlow(std::function<void(ReviewError, ReviewFlow)> done) = 0;
    virtual void LaunchReviewFlow(const ReviewFlow& flow, std::function<void(ReviewError)> done) = 0;
};

// Logs each step and answers with success on the next frame, or with the error set for tests.
class LocalReview : public IReview {
public:
    void RequestReviewFlow(std::function<void(ReviewError, ReviewFlow)> done) override;
    void LaunchReviewFlow(const ReviewFlow& flow, std::function<void(ReviewError)> done) override;

    void SetRequestError(ReviewError e) { requestError_ = e; }
    void SetLaunchError(ReviewError e) { launchError_ = e; }
    int Requests() const { return requests_; }
    int Launches() const { return launches_; }

private:
    ReviewError requestError_ = ReviewError::None, launchError_ = ReviewError::None;
    int requests_ = 0, launches_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Engine
