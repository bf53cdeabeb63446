#pragma once
// App-events service: initialised once, then told about app activations.
#include <functional>
#include <memory>

namespace Engine {

class IAppEvents {
public:
    virtual ~IAppEvents() = default;
    virtual bool IsInitialized() const = 0;
    // done runs once initialisation has completed.
    virtual void Init(std::function<void()> done) = 0;
    virtual void ActivateApp() = 0;
};

// Initialises on the next frame and logs activations.
class LocalAppEvents : public IAppEvents {
public:
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> done) override;
    void ActivateApp() override;
    int Activations() const { return activations_; }

private:
    bool initialized_ = false;
    int activations_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Engine
