/*
 * Answers from Qt's reachability once a backend is there.
 */
#include "platform/connectivity.h"

#include <QNetworkInformation>

namespace korvane {

bool NetworkInformationProbe::backendAvailable()
{
    // The static runs this once, so a failed load is not tried again.
    static const bool loaded = QNetworkInformation::instance() != nullptr
                               || QNetworkInformation::loadBackendByFeatures(
                                   QNetworkInformation::Feature::Reachability);
    return loaded && QNetworkInformation::instance() != nullptr;
}

bool NetworkInformationProbe::connected()
{
    if (!backendAvailable())
        return false;
    // Reaching just the local network or site counts as not connected.
    return QNetworkInformation::instance()->reachability() == QNetworkInformation::Reachability::Online;
}

} // namespace korvane
