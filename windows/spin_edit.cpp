#include "windows/spin_edit.h"

#include <algorithm>

namespace korvane {

TSpinEdit::TSpinEdit(QWidget* parent) : QSpinBox(parent) {}

int TSpinEdit::checkedValue(const QString& text) const
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        return minimum();
    return std::clamp(v, minimum(), maximum());
}

QValidator::State TSpinEdit::validate(QString& input, int&) const
{
    bool ok = false;
    const int v = input.trimmed().toInt(&ok);
    // Anything else is kept as typed; the loss of focus settles it.
    return ok && v >= minimum() && v <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

void TSpinEdit::fixup(QString& input) const { input = QString::number(checkedValue(input)); }

int TSpinEdit::valueFromText(const QString& text) const { return checkedValue(text); }

} // namespace korvane
