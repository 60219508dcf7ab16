#pragma once
// The program's heavy services (the web engine, the sound, the network
// information) live in modules beside the program, loaded when first needed,
// so that their libraries never stand between the start and the first frame.

#include <QString>

// The module's file in the running program's folder.
QString besideProgramModule(const char* fileName);

// Empty when the file looks like a complete module the loader can map: a
// plain ELF shared library of this program's class and machine whose
// program headers, segments and section headers all lie inside the file.
// Otherwise why not (a truncated copy, another file, another machine).
QString moduleFileProblem(const QString& modulePath);

// Loads the module (it stays loaded for the run) and returns its exported
// function of that name, or nullptr with the reason in *error. A file that
// fails moduleFileProblem is not loaded and counts as missing.
void* resolveModuleFunction(const QString& modulePath, const char* function, QString* error);
