// The entry point of libkorvane_network.so, the module that holds the
// connection probe over Qt Network; the program finds it by this name (see
// connectivity_module.h).
#include "platform/connectivity.h"
#include "platform/connectivity_module.h"

#include <QtGlobal>

#include <type_traits>

extern "C" Q_DECL_EXPORT korvane::ConnectionProbe* korvaneCreateConnectionProbe()
{
    return new korvane::NetworkInformationProbe();
}

// The loader looks the factory up by name: keep the two in step.
static_assert(std::is_same_v<korvane::ConnectionProbeFactory, decltype(&korvaneCreateConnectionProbe)>);
