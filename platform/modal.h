#pragma once
// The modal-window seam: every secondary window, input box and message box of
// the program is shown through a ModalRunner, so that the whole game flow can
// run in a test with scripted answers and nothing on screen.

#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

class QKeyEvent;
class QShowEvent;

namespace korvane {

// Base of every secondary window. The show handler runs before the window
// appears, the close handler at every close whatever closed it; the window
// answers with its modal result (1 = OK/yes, 2 = no, 0 = closed without one).
class ModalForm : public QDialog {
    Q_OBJECT
public:
    explicit ModalForm(QWidget* parent = nullptr);

    virtual void FormShow() {}
    virtual void FormClose() {}

    // Stores the result; inside a running modal loop a non-zero result ends it.
    void setModalResult(int r);
    int modalResult() const { return modalResult_; }

    // Used by the runners: one showing, from its start to its end.
    void beginShowing();
    void runCloseHandlerOnce();
    bool inModalLoop() const { return inModalLoop_; }
    int execModal();

    // How many times the window was really shown (the first showing centres
    // it); scripted showings do not count.
    int showings() const { return showings_; }

    void done(int r) override;

protected:
    void showEvent(QShowEvent* event) override;
    // None of the program's windows has a cancel button: Escape closes none.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void centreOverParent();
    void focusFirstControl();

    int modalResult_ = 0;
    int showings_ = 0;
    bool inModalLoop_ = false;
    bool inShowHandler_ = false;
    bool closeHandled_ = false;
};

class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    // Returns the modal result (0 when the window closed without one).
    virtual int showModal(ModalForm& form) = 0;
    // Returns the edited text, or the default text when the box is cancelled.
    virtual QString inputBox(const QString& title, const QString& prompt, const QString& defaultText) = 0;
    // One OK button.
    virtual void messageBox(const QString& text) = 0;
};

// The program: a real modal loop. The form's show handler runs from its show
// event, its close handler from done() (or after the loop if the window was
// hidden some other way). When the loop ends Qt reactivates the main window,
// which delivers its activation as usual.
class ExecModalRunner : public ModalRunner {
public:
    // messageParent: the window over which input and message boxes stand.
    explicit ExecModalRunner(QWidget* messageParent = nullptr);
    void setMessageParent(QWidget* w) { messageParent_ = w; }

    int showModal(ModalForm& form) override;
    QString inputBox(const QString& title, const QString& prompt, const QString& defaultText) override;
    void messageBox(const QString& text) override;

private:
    QWidget* boxParent(Qt::WindowFlags& flags) const;

    QWidget* messageParent_;
};

// Tests: nothing is shown. Each showing runs, in this order: the window's
// name is recorded, FormShow(), the answer, FormClose(), afterModal.
class ScriptedModalRunner : public ModalRunner {
public:
    // May press the form's buttons (call its click handlers); returns the
    // result, or -1 meaning "use form.modalResult()".
    using Answer = std::function<int(ModalForm&)>;

    struct InputRequest {
        QString title;
        QString prompt;
        QString defaultText;
    };

    // Answers are queued per window objectName and used in order.
    void answer(const QString& formObjectName, Answer a);
    // Shorthand: answer with a fixed result.
    void answerResult(const QString& formObjectName, int result);
    // Used when a window has no queued answer; without one the window closes
    // without an answer (result 0).
    void setDefaultAnswer(Answer a);

    // objectName of every window shown, in order; input boxes as "InputBox",
    // message boxes as "MessageBox".
    QStringList shown() const { return shown_; }
    QStringList messages() const { return messages_; }
    QList<InputRequest> inputRequests() const { return inputRequests_; }
    // Queued answers not used yet, over all windows.
    int pendingAnswers() const;
    void clearRecords();

    // The input box's answer for every following box; nullopt = cancelled.
    void setInputAnswer(std::optional<QString> text) { inputAnswer_ = std::move(text); }

    // Called after each showing, input and message boxes included (the main
    // window's activation in the program).
    std::function<void()> afterModal;

    int showModal(ModalForm& form) override;
    QString inputBox(const QString& title, const QString& prompt, const QString& defaultText) override;
    void messageBox(const QString& text) override;

private:
    QHash<QString, std::deque<Answer>> answers_;
    Answer defaultAnswer_;
    QStringList shown_;
    QStringList messages_;
    QList<InputRequest> inputRequests_;
    std::optional<QString> inputAnswer_;
};

} // namespace korvane
