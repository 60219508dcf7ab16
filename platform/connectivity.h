#pragma once
// Whether an internet connection is active (the help pane's poll).

namespace korvane {

class ConnectionProbe {
public:
    virtual ~ConnectionProbe() = default;
    virtual bool connected() = 0;
};

// The system's network information. The backend is loaded once per process;
// without one, or while reachability is unknown, the answer is "not
// connected". The program reaches it through its module
// (connectivity_module.h); its tests link it directly (korvane_qtnetwork).
class NetworkInformationProbe : public ConnectionProbe {
public:
    bool connected() override;
    // Whether a backend could be loaded (tried at the first call).
    static bool backendAvailable();
};

// Tests: the answer is set by the test.
class FakeConnectionProbe : public ConnectionProbe {
public:
    explicit FakeConnectionProbe(bool connected = false) : connected_(connected) {}
    void setConnected(bool c) { connected_ = c; }
    bool connected() override
    {
        ++calls_;
        return connected_;
    }
    int calls() const { return calls_; }

private:
    bool connected_;
    int calls_ = 0;
};

} // namespace korvane
