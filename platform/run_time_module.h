#pragma once
// The program's heavy services (the web engine, the sound, the network
// information) live in modules beside the program, loaded when first needed,
// so that their libraries never stand between the start and the first frame.

#include <QString>

namespace korvane {

// The module's file in the running program's folder.
QString besideProgramModule(const char* fileName);

// Written by the build beside the modules: one line per module,
// "<file name> <size in bytes> <SHA-256 in hex>".
inline constexpr const char* kModuleSumsFile = "korvane-modules.sum";

// Empty when the file is the module built with this program: a plain file
// whose size and SHA-256 are the ones the build wrote for its file name into
// kModuleSumsFile in the same folder. Otherwise why not (a half-copied or
// damaged file, a module of another build, no sums).
QString moduleFileProblem(const QString& modulePath);

// Loads the module (it stays loaded for the run) and returns its exported
// function of that name, or nullptr with the reason in *error. A file that
// fails moduleFileProblem is not loaded and counts as missing.
void* resolveModuleFunction(const QString& modulePath, const char* function, QString* error);

} // namespace korvane
