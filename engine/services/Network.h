#pragma once
// Network reachability. Locally it is a setting (default online) that tests and the command
// line can change; nothing is probed.
namespace Engine {

class INetwork {
public:
    virtual ~INetwork() = default;
    // Any kind of connection.
    virtual bool HasInternet() const = 0;
};

class LocalNetwork : public INetwork {
public:
    explicit LocalNetwork(bool online = true) : online_(online) {}
    bool HasInternet() const override { return online_; }
    void SetOnline(bool online) { online_ = online; }

private:
    bool online_;
};

}  // namespace Engine
