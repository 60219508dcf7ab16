#include "platform/modal.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaObject>
#include <QScreen>
#include <QShowEvent>

#include <utility>

namespace korvane {

ModalForm::ModalForm(QWidget* parent) : QDialog(parent) {}

void ModalForm::setModalResult(int r)
{
    modalResult_ = r;
    if (!inModalLoop_ || r == 0)
        return;
    if (inShowHandler_) {
        // Closing from inside the show event would hide the window before the
        // dialog's event loop exists, and exec() would then wait for ever.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (inModalLoop_ && modalResult_ != 0)
                    done(modalResult_);
            },
            Qt::QueuedConnection);
        return;
    }
    done(r);
}

void ModalForm::beginShowing()
{
    modalResult_ = 0;
    closeHandled_ = false;
}

void ModalForm::runCloseHandlerOnce()
{
    if (closeHandled_)
        return;
    closeHandled_ = true;
    FormClose();
}

int ModalForm::execModal()
{
    beginShowing();
    inModalLoop_ = true;
    exec();
    inModalLoop_ = false;
    // Hidden by other means than done(): the close handler still runs.
    runCloseHandlerOnce();
    return modalResult_;
}

void ModalForm::done(int r)
{
    modalResult_ = r;
    if (inModalLoop_ || isVisible())
        runCloseHandlerOnce();
    QDialog::done(r);
}

void ModalForm::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        ++showings_;
        closeHandled_ = false;
        inShowHandler_ = true;
        FormShow();
        inShowHandler_ = false;
        focusFirstControl();
        // The window is centred at its first showing only, after the show handler
        // ran; from then on it stays where it is or where the handler puts it.
        if (showings_ == 1)
            centreOverParent();
    }
    QDialog::showEvent(event);
}

void ModalForm::keyPressEvent(QKeyEvent* event)
{
    // QDialog rejects on Escape; these windows end only by their own buttons or
    // by the window manager's close.
    if (event->matches(QKeySequence::Cancel) || event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ModalForm::focusFirstControl()
{
    // Every showing starts on the first control of the tab order that can take
    // the focus, not on the one a press left it on at the previous showing.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this) && !w->focusProxy()) {
            w->setFocus(Qt::OtherFocusReason);
            // Shown as the keyboard's, so that the control Enter or Space works
            // carries the focus frame whatever its kind.
            setAttribute(Qt::WA_KeyboardFocusChange);
            return;
        }
    }
}

void ModalForm::centreOverParent()
{
    QRect area;
    if (QWidget* p = parentWidget())
        area = p->window()->frameGeometry();
    else if (QScreen* s = screen())
        area = s->availableGeometry();
    else if (QScreen* s = QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    if (area.isEmpty())
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(area.center());
    move(frame.topLeft()); // also marks the position as chosen, so Qt keeps it
}

// ---------------------------------------------------------------------------

ExecModalRunner::ExecModalRunner(QWidget* messageParent) : messageParent_(messageParent) {}

int ExecModalRunner::showModal(ModalForm& form) { return form.execModal(); }

QWidget* ExecModalRunner::boxParent(Qt::WindowFlags& flags) const
{
    // A box stands over the window that asked for it. Over the main window, a
    // modal window still open and always on top (the score sheet asking for the
    // publication's name) would cover it while it holds the keyboard.
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = messageParent_;
    if (parent && (parent->window()->windowFlags() & Qt::WindowStaysOnTopHint))
        flags |= Qt::WindowStaysOnTopHint;
    return parent;
}

namespace {

// Shows the box raised and with the keyboard focus, as a new window gets it.
int execRaised(QDialog& box)
{
    QMetaObject::invokeMethod(
        &box,
        [&box] {
            box.raise();
            box.activateWindow();
        },
        Qt::QueuedConnection);
    return box.exec();
}

} // namespace

QString ExecModalRunner::inputBox(const QString& title, const QString& prompt, const QString& defaultText)
{
    Qt::WindowFlags extra;
    QWidget* parent = boxParent(extra);
    QInputDialog box(parent);
    box.setWindowFlags(box.windowFlags() | extra);
    box.setObjectName(QStringLiteral("InputBox"));
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setInputMode(QInputDialog::TextInput);
    box.setTextValue(defaultText);
    return execRaised(box) == QDialog::Accepted ? box.textValue() : defaultText;
}

void ExecModalRunner::messageBox(const QString& text)
{
    Qt::WindowFlags extra;
    QMessageBox box(boxParent(extra));
    box.setWindowFlags(box.windowFlags() | extra);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setWindowTitle(QGuiApplication::applicationDisplayName());
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    execRaised(box);
}

// ---------------------------------------------------------------------------

void ScriptedModalRunner::answer(const QString& formObjectName, Answer a)
{
    answers_[formObjectName].push_back(std::move(a));
}

void ScriptedModalRunner::answerResult(const QString& formObjectName, int result)
{
    answer(formObjectName, [result](ModalForm&) { return result; });
}

void ScriptedModalRunner::setDefaultAnswer(Answer a) { defaultAnswer_ = std::move(a); }

int ScriptedModalRunner::pendingAnswers() const
{
    int n = 0;
    for (const auto& q : answers_)
        n += static_cast<int>(q.size());
    return n;
}

void ScriptedModalRunner::clearRecords()
{
    shown_.clear();
    messages_.clear();
    inputRequests_.clear();
}

int ScriptedModalRunner::showModal(ModalForm& form)
{
    shown_ << form.objectName();
    form.beginShowing();
    form.FormShow();

    Answer a;
    auto it = answers_.find(form.objectName());
    if (it != answers_.end() && !it->empty()) {
        a = std::move(it->front());
        it->pop_front();
    } else {
        a = defaultAnswer_;
    }
    // Without an answer the window closes with whatever result it holds, which
    // is 0 unless its own show handler set one.
    int r = form.modalResult();
    if (a) {
        r = a(form);
        if (r == -1)
            r = form.modalResult();
        else
            form.setModalResult(r);
    }

    form.runCloseHandlerOnce();
    if (afterModal)
        afterModal();
    return r;
}

QString ScriptedModalRunner::inputBox(const QString& title, const QString& prompt, const QString& defaultText)
{
    shown_ << QStringLiteral("InputBox");
    inputRequests_.push_back({title, prompt, defaultText});
    const QString result = inputAnswer_ ? *inputAnswer_ : defaultText;
    if (afterModal)
        afterModal();
    return result;
}

void ScriptedModalRunner::messageBox(const QString& text)
{
    shown_ << QStringLiteral("MessageBox");
    messages_ << text;
    if (afterModal)
        afterModal();
}

} // namespace korvane
