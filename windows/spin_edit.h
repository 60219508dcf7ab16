#pragma once
// The points target field of the options window. Typing is free: a number
// outside the range, or text that is no number, stays as typed until the field
// loses the focus, and is then brought into the range (no number reads as the
// minimum). A plain QSpinBox refuses the key that leaves the range and puts the
// previous value back for anything it cannot read.
#include <QSpinBox>

namespace korvane {

class TSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    // The value the text stands for, once brought into the range.
    int checkedValue(const QString& text) const;

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    int valueFromText(const QString& text) const override;
};

} // namespace korvane
