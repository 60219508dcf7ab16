#include "platform/run_time_module.h"

#include "platform/program_folder.h"

#include <QLibrary>

QString besideProgramModule(const char* fileName) {
  return programFolder() + QLatin1String(fileName);
}

void* resolveModuleFunction(const QString& modulePath, const char* function, QString* error) {
  // Never unloaded: the objects the module made live until the program ends.
  QLibrary library(modulePath);
  if (!library.load()) {
    *error = library.errorString();
    return nullptr;
  }
  QFunctionPointer f = library.resolve(function);
  if (!f) {
    *error = QStringLiteral("%1 has no %2").arg(modulePath, QLatin1String(function));
    return nullptr;
  }
  return reinterpret_cast<void*>(f);
}
