#pragma once
// The program's connection probe, without linking Qt Network: the probe over
// QNetworkInformation lives in a module beside the program
// (libkorvane_network.so), loaded at the first question, which the help
// pane's poll asks a second after the start.

#include "platform/connectivity.h"

#include <QString>

#include <memory>

namespace korvane {

// The module's file name and the one function it exports:
//   extern "C" ConnectionProbe* korvaneCreateConnectionProbe();
// The caller owns the probe.
inline constexpr const char* kNetworkModuleFile = "libkorvane_network.so";
inline constexpr const char* kConnectionProbeFactory = "korvaneCreateConnectionProbe";
using ConnectionProbeFactory = ConnectionProbe* (*)();

// The module beside the running program.
QString networkModulePath();

class ModuleConnectionProbe : public ConnectionProbe {
public:
    explicit ModuleConnectionProbe(QString modulePath = networkModulePath());
    ~ModuleConnectionProbe() override;

    // Without the module: "not connected", as without a network backend.
    bool connected() override;

    // Tests: whether the module's probe answers, and why it could not be used.
    bool loaded() const { return inner_ != nullptr; }
    bool failed() const { return failed_; }
    QString failure() const { return failure_; }

private:
    QString modulePath_;
    std::unique_ptr<ConnectionProbe> inner_;
    bool failed_ = false;
    QString failure_;
};

} // namespace korvane
