#pragma once
// TForm10, the notes window: a read-only page about the program and the game
// it plays, with a "Fermer" button.
#include <QMargins>

#include "platform/modal.h"

class QPushButton;
class QTextEdit;

namespace korvane {

class TForm10 : public ModalForm {
    Q_OBJECT
public:
    explicit TForm10(QWidget* parent = nullptr);

    QTextEdit* RichEdit1 = nullptr;
    QPushButton* Button1 = nullptr; // "Fermer"

    void Button1Click();

    // The page shown in RichEdit1.
    static QString notes();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Sizes the client area so that, with that frame, the window is 597 x 292.
    void fitFrame(const QMargins& frame);
    void centreOnScreen();

    QMargins fittedFrame_;
    bool framed_ = false;
};

} // namespace korvane
