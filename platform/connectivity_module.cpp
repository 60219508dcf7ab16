/*
 * The first question loads the module and has its factory make the real probe, which answers from
 * then on. A failure is remembered, so it is neither retried nor logged again.
 */
#include "platform/connectivity_module.h"

#include "platform/run_time_module.h"

#include <QtGlobal>

namespace korvane {

QString networkModulePath() { return besideProgramModule(kNetworkModuleFile); }

ModuleConnectionProbe::ModuleConnectionProbe(QString modulePath) : modulePath_(std::move(modulePath)) {}

// The probe goes before the module's code could; the module stays loaded.
ModuleConnectionProbe::~ModuleConnectionProbe() = default;

bool ModuleConnectionProbe::connected()
{
    if (!inner_ && !failed_) {
        const auto create = reinterpret_cast<ConnectionProbeFactory>(
            resolveModuleFunction(modulePath_, kConnectionProbeFactory, &failure_));
        if (create)
            inner_.reset(create());
        // Also catches a factory that returned null; the generic text is used when the lookup left
        // no reason.
        if (!inner_) {
            failed_ = true;
            if (failure_.isEmpty())
                failure_ = QStringLiteral("%1 made no probe").arg(modulePath_);
            qWarning("korvane: no network information (%s)", qPrintable(failure_));
        }
    }
    return inner_ && inner_->connected();
}

} // namespace korvane
