#pragma once
// The program's heavy services (the web engine, the sound, the network
// information) live in modules beside the program, loaded when first needed,
// so that their libraries never stand between the start and the first frame.

#include <QString>

// The module's file in the running program's folder.
QString besideProgramModule(const char* fileName);

// Loads the module (it stays loaded for the run) and returns its exported
// function of that name, or nullptr with the reason in *error.
void* resolveModuleFunction(const QString& modulePath, const char* function, QString* error);
