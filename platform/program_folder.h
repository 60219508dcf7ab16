#pragma once

#include <QString>

namespace korvane {

// The folder of the running program's file, ending with '/'. The pictures and
// the sound the program uses lie there.
QString programFolder();

} // namespace korvane
