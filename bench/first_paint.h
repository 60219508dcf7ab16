#pragma once
// Start-up measurement: at the first paint of the watched widget, print the time since
// the launch instant that bench/startup.sh passes in KORVANE_LAUNCH_NS, then leave at once
// (what the program does at its close is not part of its start-up).
#include <QEvent>
#include <QObject>

#include <chrono>
#include <cstdio>
#include <cstdlib>

class ExitOnFirstPaint : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                      std::chrono::system_clock::now().time_since_epoch())
                                      .count();
            const char* launch = std::getenv("KORVANE_LAUNCH_NS");
            std::printf("%lld\n", launch ? (now - std::atoll(launch)) / 1000 : -1);
            std::fflush(stdout);
            std::_Exit(0);
        }
        return QObject::eventFilter(o, e);
    }
};
