#pragma once
// Every test program reads this first (tests/CMakeLists.txt): a failed check
// on a QString or a QStringList shows the text, not QChar by QChar, and a
// rectangle, point or size its numbers, not its bytes.
#if __has_include(<QString>)
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <ostream>

// Templates, so that a printer a test file declares for itself wins over them.
template <int = 0> void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

template <int = 0> void PrintTo(const QPoint& p, std::ostream* os) { *os << '(' << p.x() << ", " << p.y() << ')'; }

template <int = 0> void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << 'x' << s.height(); }

template <int = 0> void PrintTo(const QRect& r, std::ostream* os)
{
    *os << r.width() << 'x' << r.height() << " at (" << r.x() << ", " << r.y() << ')';
}
#endif
