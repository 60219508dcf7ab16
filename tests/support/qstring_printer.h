#pragma once
// Every test program reads this first (tests/CMakeLists.txt): a failed check
// on a QString or a QStringList shows the text, not QChar by QChar.
#if __has_include(<QString>)
#include <QString>

#include <ostream>

// A template, so that a printer a test file declares for itself wins over it.
template <int = 0>
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
#endif
