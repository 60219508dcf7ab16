#include "platform/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace korvane {

QString QtFrenchTexts::defaultFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

QtFrenchTexts::QtFrenchTexts(const QString& folder)
{
    const QString dir = folder.isEmpty() ? defaultFolder() : folder;
    filePath_ = dir + QStringLiteral("/qtbase_fr.qm");
    // The whole file name: load() would otherwise also try other names.
    if (translator_.load(filePath_))
        installed_ = QCoreApplication::installTranslator(&translator_);
}

QtFrenchTexts::~QtFrenchTexts()
{
    if (installed_)
        QCoreApplication::removeTranslator(&translator_);
}

} // namespace korvane
