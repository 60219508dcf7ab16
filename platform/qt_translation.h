#pragma once
// Qt's own texts (the standard context menus, the dialog buttons) in French,
// as every other text of the program, whatever the user's locale.

#include <QString>
#include <QTranslator>

namespace korvane {

class QtFrenchTexts {
public:
    // Loads qtbase_fr.qm from folder (empty: Qt's own translations folder)
    // and installs it in the application; without the file Qt keeps its
    // English texts.
    explicit QtFrenchTexts(const QString& folder = QString());
    ~QtFrenchTexts();
    QtFrenchTexts(const QtFrenchTexts&) = delete;
    QtFrenchTexts& operator=(const QtFrenchTexts&) = delete;

    bool installed() const { return installed_; }
    // The file looked for.
    QString filePath() const { return filePath_; }

    // Qt's translations folder.
    static QString defaultFolder();

private:
    QTranslator translator_;
    QString filePath_;
    bool installed_ = false;
};

} // namespace korvane
